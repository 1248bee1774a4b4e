// An S3-compatible server for the cloud tests on a free loopback port.
// Usage: node s3.js FOLDER BUCKET
// Prints {"port": N} once it listens; stops when stdin closes or on SIGTERM.
//
// s3rver itself does not check Signature V4, so every request is checked
// here first (with the aws4 library) against the one known key pair
// S3RVER / S3RVER: a wrong key, secret, signature or body hash gets 403.
'use strict';
const crypto = require('crypto');
const http = require('http');
const { Readable } = require('stream');
const aws4 = require('aws4');
const S3rver = require('s3rver');

const ACCESS_KEY = 'S3RVER';
const SECRET = 'S3RVER';
const REGION = 'us-east-1';

const [folder, bucket] = process.argv.slice(2);
if (!folder || !bucket) {
  console.error('usage: node s3.js FOLDER BUCKET');
  process.exit(2);
}

const s3 = new S3rver({ silent: true, directory: folder, configureBuckets: [{ name: bucket }] });

function deny(res, code) {
  res.writeHead(403, { 'content-type': 'application/xml' });
  res.end(`<?xml version="1.0" encoding="UTF-8"?>\n<Error><Code>${code}</Code></Error>`);
}

// Why the request's signature is not right, or null.
function signatureProblem(req, body) {
  const auth = req.headers.authorization || '';
  const match = /^AWS4-HMAC-SHA256 Credential=([^/]+)\/(\d{8})\/([^/]+)\/s3\/aws4_request, ?SignedHeaders=([a-z0-9;-]+), ?Signature=([0-9a-f]{64})$/.exec(auth);
  if (!match) return 'AccessDenied';
  const [, accessKey, , region, signedHeaders, signature] = match;
  if (accessKey !== ACCESS_KEY) return 'InvalidAccessKeyId';
  const declared = req.headers['x-amz-content-sha256'];
  if (declared !== crypto.createHash('sha256').update(body).digest('hex')) return 'XAmzContentSHA256Mismatch';
  const headers = {};
  for (const name of signedHeaders.split(';')) headers[name] = req.headers[name] || '';
  const signed = aws4.sign(
    { method: req.method, host: req.headers.host, path: req.url, headers, service: 's3', region },
    { accessKeyId: ACCESS_KEY, secretAccessKey: SECRET });
  const expected = /Signature=([0-9a-f]{64})/.exec(signed.headers.Authorization)[1];
  if (region !== REGION || expected !== signature) return 'SignatureDoesNotMatch';
  return null;
}

const handle = s3.callback();
const server = http.createServer((req, res) => {
  const chunks = [];
  req.on('data', chunk => chunks.push(chunk));
  req.on('end', () => {
    const body = Buffer.concat(chunks);
    const problem = signatureProblem(req, body);
    if (problem) return deny(res, problem);
    const replay = Readable.from(body.length ? [body] : []);
    for (const name of ['headers', 'rawHeaders', 'method', 'url', 'httpVersion', 'httpVersionMajor', 'httpVersionMinor', 'socket']) {
      replay[name] = req[name];
    }
    replay.connection = req.socket;
    handle(replay, res);
  });
});

s3.configureBuckets().then(() => {
  server.listen(0, '127.0.0.1', () => {
    process.stdout.write(JSON.stringify({ port: server.address().port }) + '\n');
  });
}, error => {
  console.error(error.message);
  process.exit(1);
});

const stop = () => server.close(() => process.exit(0));
process.stdin.on('end', stop);
process.stdin.resume();
process.on('SIGTERM', () => process.exit(0));

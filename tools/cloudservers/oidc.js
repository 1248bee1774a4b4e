// An OpenID provider for the sign-in tests on a free loopback port, with one
// native test client (public, PKCE, loopback redirect on any port) and one
// test account. Usage: node oidc.js CLIENT_ID ACCOUNT
// Prints {"port": N, "issuer": "...", "subject": "..."} once it listens;
// stops when stdin closes or on SIGTERM.
'use strict';
const crypto = require('crypto');
const http = require('http');

const [clientId, account] = process.argv.slice(2);
if (!clientId || !account) {
  console.error('usage: node oidc.js CLIENT_ID ACCOUNT');
  process.exit(2);
}

async function main() {
  const { default: Provider } = await import('oidc-provider');
  const server = http.createServer();
  await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  const issuer = `http://127.0.0.1:${port}`;

  const { privateKey } = crypto.generateKeyPairSync('rsa', { modulusLength: 2048 });
  const jwk = { ...privateKey.export({ format: 'jwk' }), kid: 'test-key', alg: 'RS256', use: 'sig' };

  const provider = new Provider(issuer, {
    clients: [{
      client_id: clientId,
      application_type: 'native',
      token_endpoint_auth_method: 'none',
      redirect_uris: ['http://127.0.0.1/callback'],
      grant_types: ['authorization_code'],
      response_types: ['code'],
    }],
    jwks: { keys: [jwk] },
    cookies: { keys: [crypto.randomBytes(16).toString('hex')] },
    // Only the test account exists; any other login is not found.
    async findAccount(ctx, id) {
      if (id !== account) return undefined;
      return { accountId: id, async claims() { return { sub: id, name: 'Test Cat' }; } };
    },
    claims: { openid: ['sub'], profile: ['name'] },
    features: { devInteractions: { enabled: true } },
    // Profile claims in the ID token itself, as Google's are.
    conformIdTokenClaims: false,
  });
  server.on('request', provider.callback());
  process.stdout.write(JSON.stringify({ port, issuer, subject: account }) + '\n');
}

main().catch(error => {
  console.error(error.message);
  process.exit(1);
});

process.stdin.on('end', () => process.exit(0));
process.stdin.resume();
process.on('SIGTERM', () => process.exit(0));

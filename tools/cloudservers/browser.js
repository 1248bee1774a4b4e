// A scripted "browser" for the sign-in tests: opens the authorization URL,
// follows redirects with a cookie jar, fills and posts the provider's login
// and consent forms, and finally calls the app's loopback redirect.
// Usage: node browser.js URL LOGIN [tamper-state]
// Exits 0 when the loopback listener answered, 1 otherwise.
'use strict';

const [start, login, tamper] = process.argv.slice(2);
const jar = new Map();

function keepCookies(response) {
  for (const line of response.headers.getSetCookie()) {
    const [pair] = line.split(';');
    const at = pair.indexOf('=');
    jar.set(pair.slice(0, at).trim(), pair.slice(at + 1));
  }
}

const cookieHeader = () => [...jar].map(([k, v]) => `${k}=${v}`).join('; ');

async function request(url, options = {}) {
  const response = await fetch(url, { ...options, redirect: 'manual', headers: { ...options.headers, cookie: cookieHeader() } });
  keepCookies(response);
  return response;
}

function formOf(html, base) {
  const form = /<form[^>]*action="([^"]+)"[^>]*method="post"[^>]*>([\s\S]*?)<\/form>/i.exec(html);
  if (!form) return null;
  const fields = new URLSearchParams();
  for (const input of form[2].matchAll(/<input([^>]*)>/gi)) {
    const name = /name="([^"]+)"/.exec(input[1]);
    const value = /value="([^"]*)"/.exec(input[1]);
    if (!name) continue;
    if (name[1] === 'login') fields.set('login', login);
    else if (name[1] === 'password') fields.set('password', 'any password');
    else fields.set(name[1], value ? value[1] : '');
  }
  return { action: new URL(form[1].replace(/&amp;/g, '&'), base).toString(), fields };
}

async function main() {
  let url = start;
  let options = {};
  for (let hop = 0; hop < 20; ++hop) {
    const target = new URL(url);
    if (target.pathname === '/callback' && target.hostname === '127.0.0.1') {
      if (tamper === 'tamper-state') target.searchParams.set('state', 'not-the-state');
      const answer = await fetch(target.toString());
      process.exit(answer.ok ? 0 : 1);
    }
    const response = await request(url, options);
    options = {};
    if (response.status >= 300 && response.status < 400) {
      url = new URL(response.headers.get('location'), url).toString();
      continue;
    }
    const html = await response.text();
    const form = formOf(html, url);
    if (!form) {
      console.error(`browser: stuck at ${target.pathname} (HTTP ${response.status})`);
      process.exit(1);
    }
    url = form.action;
    options = { method: 'POST', body: form.fields, headers: { 'content-type': 'application/x-www-form-urlencoded' } };
  }
  console.error('browser: too many hops');
  process.exit(1);
}

main().catch(error => {
  console.error(`browser: ${error.message}`);
  process.exit(1);
});

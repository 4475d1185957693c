// The webview's page around the page of `scenc serve`: a frame showing the
// served page (which follows every save of the sources), and a script that
// hands on what the page tells its frame's parent, the source line of the
// object clicked, to the extension.
'use strict';

function escapeAttribute(s) {
  return String(s).replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;');
}

// `url`: where the page is served, as the webview reaches it; `nonce`: the
// script's, for the content security policy.
function viewHtml(url, nonce) {
  const origin = new URL(url).origin;
  return `<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="default-src 'none'; frame-src ${escapeAttribute(origin)}; script-src 'nonce-${nonce}'; style-src 'unsafe-inline';">
<style>html, body, iframe { margin: 0; padding: 0; border: 0; width: 100%; height: 100%; overflow: hidden; }</style>
</head>
<body>
<iframe src="${escapeAttribute(url)}" title="scenario view"></iframe>
<script nonce="${nonce}">
const vscode = acquireVsCodeApi();
window.addEventListener('message', (e) => {
  const s = e.data && e.data.scencSource;
  if (s && typeof s.file === 'string' && Number.isInteger(s.line)) vscode.postMessage({ file: s.file, line: s.line });
});
</script>
</body>
</html>
`;
}

// The URL `scenc serve` prints on its first line of standard output.
function servedUrl(output) {
  const m = /https?:\/\/[^\s]+/.exec(output);
  return m ? m[0] : undefined;
}

module.exports = { viewHtml, servedUrl };

#!/usr/bin/python3
"""`scenc serve` and `scenc lsp` against a hostile folder and hostile
clients, run as their users run them.

Usage: hostile_server_test.py serve SCENC
       hostile_server_test.py lsp SCENC

serve: many open pages (event streams) leave page requests answered, the
streams beyond the server's cap refused with 503; a Host that is not the
server's (DNS rebinding) gets 421; a header of hundreds of byte ranges
gets no more than the page; an empty --host prints an address a browser can
open; a named pipe put in place of a source is refused at once, the page
still answered, and SIGTERM ends the server within a second.

lsp: a named pipe named like the train file beside an opened line file
neither blocks the diagnostics nor the answer to shutdown.

lsp-memory: a line file of 20 MB opened, then its semantic tokens, outline
and the inlay hints of all its lines asked for: the server's peak memory
stays within the bound docs/editors.md states (8 times the document, plus
64 MB). A guard against answers many times the document's size, not a
measure.
"""
import json
import os
import re
import resource
import select
import signal
import socket
import subprocess
import sys
import tempfile
import time

ROUTE, TRAIN = "Valcerra_Mosina", "IR20588"


def start_serve(scenc, folder, host="127.0.0.1"):
    server = subprocess.Popen([scenc, "serve", "--route", ROUTE, "--train", TRAIN, "--dir", folder, "--port", "0",
                               "--host", host], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    url = server.stdout.readline().strip()
    return server, url


def port_of(url):
    return int(url.rsplit(":", 1)[1].strip("/"))


def request(port, head, timeout=5):
    """The whole answer to one request (the connection closes after it)."""
    with socket.create_connection(("127.0.0.1", port), timeout=timeout) as s:
        s.sendall(head.encode() + b"\r\n")
        data = b""
        while True:
            chunk = s.recv(65536)
            if not chunk:
                return data
            data += chunk


def get(port, path="/", host=None, extra=""):
    host = host or f"127.0.0.1:{port}"
    return request(port, f"GET {path} HTTP/1.1\r\nHost: {host}\r\nConnection: close\r\n{extra}")


def status(answer):
    return answer.split(b"\r\n", 1)[0].decode()


def stop(server, within):
    server.send_signal(signal.SIGTERM)
    start = time.monotonic()
    try:
        code = server.wait(timeout=10)
    except subprocess.TimeoutExpired:
        server.kill()
        raise AssertionError("SIGTERM did not end the server")
    took = time.monotonic() - start
    assert took < within, f"SIGTERM took {took:.2f} s"
    return code


def serve(scenc):
    with tempfile.TemporaryDirectory(prefix="scenc_hostile_") as tmp:
        subprocess.run([scenc, "sources", "--out", tmp], check=True, timeout=60, stdout=subprocess.DEVNULL)
        server, url = start_serve(scenc, tmp)
        streams = []
        try:
            assert re.fullmatch(r"http://127\.0\.0\.1:\d+/", url), url
            port = port_of(url)
            page = get(port)
            assert status(page) == "HTTP/1.1 200 OK", status(page)

            # Forty open pages: the first ones stream, the rest are told
            # why not, and the page itself is still served.
            answers = []
            for _ in range(40):
                s = socket.create_connection(("127.0.0.1", port), timeout=5)
                s.sendall(f"GET /events HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\n\r\n".encode())
                streams.append(s)
            for s in streams:
                answers.append(status(s.recv(4096)))
            streaming = answers.count("HTTP/1.1 200 OK")
            refused = answers.count("HTTP/1.1 503 Service Unavailable")
            assert streaming >= 20 and refused > 0 and streaming + refused == 40, answers
            assert status(get(port)) == "HTTP/1.1 200 OK"

            # Another site's name pointed at the loopback address.
            for host in ("attacker.example", f"attacker.example:{port}", f"localhost.attacker.example:{port}"):
                answer = get(port, host=host)
                assert status(answer) == "HTTP/1.1 421 Misdirected Request", (host, status(answer))
                assert b"scenario-data" not in answer
            assert status(get(port, host=f"localhost:{port}")) == "HTTP/1.1 200 OK"

            # Hundreds of byte ranges in one header get the page once at most.
            ranges = "Range: bytes=" + ",".join(f"{i}-{i + 5000000}" for i in range(800)) + "\r\n"
            answer = get(port, extra=ranges)
            assert status(answer).split(" ")[1] in ("200", "416"), status(answer)
            assert len(answer) <= len(page) + 1024, len(answer)

            # A named pipe where the train file was: refused at once, the
            # page still answered with the reason, the server still ended by
            # SIGTERM.
            train = os.path.join(tmp, f"{ROUTE}_{TRAIN}-.txt")
            os.remove(train)
            os.mkfifo(train)
            time.sleep(1.0)
            start = time.monotonic()
            answer = get(port)
            assert status(answer) == "HTTP/1.1 200 OK", status(answer)
            assert b"not a regular file" in answer
            assert time.monotonic() - start < 2
        finally:
            for s in streams:
                s.close()
            code = stop(server, within=1.0)
        assert code == 0, code

        # An empty --host listens on every address, and prints one a
        # browser can open.
        os.remove(os.path.join(tmp, f"{ROUTE}_{TRAIN}-.txt"))
        server, url = start_serve(scenc, tmp, host="")
        try:
            assert re.fullmatch(r"http://(127\.0\.0\.1|\[::1\]):\d+/", url), url
            address = url[len("http://"):].rsplit(":", 1)[0].strip("[]")
            family = socket.AF_INET6 if ":" in address else socket.AF_INET
            with socket.socket(family, socket.SOCK_STREAM) as s:
                s.settimeout(5)
                s.connect((address, port_of(url)))
                s.sendall(f"GET / HTTP/1.0\r\nHost: {url[7:-1]}\r\n\r\n".encode())
                assert s.makefile("rb").readline().startswith(b"HTTP/1.0 200")
        finally:
            stop(server, within=1.0)
    return 0


def send(server, message):
    body = json.dumps(message).encode()
    server.stdin.write(b"Content-Length: %d\r\n\r\n%s" % (len(body), body))
    server.stdin.flush()


class FrameReader:
    """The server's messages, each waited for a bounded time."""

    def __init__(self, stream):
        self.fd = stream.fileno()
        self.data = bytearray()

    def next(self, deadline):
        while True:
            end = self.data.find(b"\r\n\r\n")
            if end >= 0:
                size = int(re.search(rb"Content-Length: (\d+)", bytes(self.data[:end])).group(1))
                start = end + 4
                if len(self.data) - start >= size:
                    message = json.loads(bytes(self.data[start:start + size]))
                    del self.data[:start + size]
                    return message
            left = deadline - time.monotonic()
            ready, _, _ = select.select([self.fd], [], [], max(left, 0))
            if not ready:
                raise AssertionError("scenc lsp answered nothing in time")
            chunk = os.read(self.fd, 1 << 20)
            if not chunk:
                raise AssertionError("scenc lsp ended early")
            self.data += chunk

    def until(self, wanted, seconds=10):
        deadline = time.monotonic() + seconds
        while True:
            m = self.next(deadline)
            if wanted(m):
                return m


def lsp(scenc):
    with tempfile.TemporaryDirectory(prefix="scenc_hostile_") as tmp:
        subprocess.run([scenc, "sources", "--out", tmp], check=True, timeout=60, stdout=subprocess.DEVNULL)
        line = os.path.join(tmp, f"{ROUTE}_linea.txt")
        train = os.path.join(tmp, f"{ROUTE}_{TRAIN}-.txt")
        os.remove(train)
        os.mkfifo(train)
        text = open(line, "rb").read().decode("cp1252")
        uri = "file://" + line
        server = subprocess.Popen([scenc, "lsp"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL)
        reader = FrameReader(server.stdout)
        try:
            send(server, {"jsonrpc": "2.0", "id": 1, "method": "initialize", "params": {"capabilities": {}}})
            send(server, {"jsonrpc": "2.0", "method": "initialized", "params": {}})
            send(server, {"jsonrpc": "2.0", "method": "textDocument/didOpen",
                          "params": {"textDocument": {"uri": uri, "languageId": "scen", "version": 1, "text": text}}})
            published = reader.until(lambda m: m.get("method") == "textDocument/publishDiagnostics"
                                     and m["params"]["uri"] == uri)
            said = json.dumps(published)
            assert "not a regular file" in said, said
            send(server, {"jsonrpc": "2.0", "id": 2, "method": "shutdown", "params": None})
            reader.until(lambda m: m.get("id") == 2 and "result" in m)
            send(server, {"jsonrpc": "2.0", "method": "exit", "params": None})
            assert server.wait(timeout=10) == 0
        finally:
            if server.poll() is None:
                server.kill()
                server.wait()
    return 0


def lsp_memory(scenc):
    with tempfile.TemporaryDirectory(prefix="scenc_hostile_") as tmp:
        path = os.path.join(tmp, "Grande_linea.txt")
        head = ("[generale]\r\nlunghezza percorso,    1000000\r\n"
                "progressiva chilometrica uno,    0,    150300,    1\r\n"
                "progressiva chilometrica due,    0,    0,    0\r\nprogressiva chilometrica tre,    0,    0,    0\r\n"
                "sfondo uno,    123000\r\nsfondo due,    0\r\nsfondo tre,    1\r\n"
                "ripetizione segnali 4 codici,    0,    19000\r\n[dati]\r\n")
        body = "".join(f"pendenza,    {1000 + i % 990000},    {i % 7 - 3}\r\n" for i in range(800000))
        text = head + body + "[fine]\r\n"
        uri = "file://" + path
        lines = text.count("\n")
        server = subprocess.Popen([scenc, "lsp"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL)
        reader = FrameReader(server.stdout)
        try:
            send(server, {"jsonrpc": "2.0", "id": 1, "method": "initialize", "params": {"capabilities": {}}})
            send(server, {"jsonrpc": "2.0", "method": "initialized", "params": {}})
            send(server, {"jsonrpc": "2.0", "method": "textDocument/didOpen",
                          "params": {"textDocument": {"uri": uri, "languageId": "scen", "version": 1, "text": text}}})
            reader.until(lambda m: m.get("method") == "textDocument/publishDiagnostics", seconds=60)
            asks = [("textDocument/semanticTokens/full", {}), ("textDocument/documentSymbol", {}),
                    ("textDocument/inlayHint",
                     {"range": {"start": {"line": 0, "character": 0}, "end": {"line": lines, "character": 0}}})]
            for n, (method, extra) in enumerate(asks, start=10):
                send(server, {"jsonrpc": "2.0", "id": n, "method": method,
                              "params": dict({"textDocument": {"uri": uri}}, **extra)})
                reader.until(lambda m: m.get("id") == n, seconds=60)
            send(server, {"jsonrpc": "2.0", "id": 2, "method": "shutdown", "params": None})
            reader.until(lambda m: m.get("id") == 2)
            send(server, {"jsonrpc": "2.0", "method": "exit", "params": None})
            assert server.wait(timeout=10) == 0
        finally:
            if server.poll() is None:
                server.kill()
                server.wait()
        peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss * 1024
        bound = 8 * len(text) + (64 << 20)
        assert peak <= bound, f"peak {peak >> 20} MB for a document of {len(text) >> 20} MB, bound {bound >> 20} MB"
        print(f"peak {peak >> 20} MB for a document of {len(text) / 1e6:.1f} MB")
    return 0


def main():
    modes = {"serve": serve, "lsp": lsp, "lsp-memory": lsp_memory}
    return modes[sys.argv[1]](sys.argv[2])


if __name__ == "__main__":
    sys.exit(main())

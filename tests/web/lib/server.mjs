// A small static HTTP server for the browser tests, on 127.0.0.1 and a free port. It serves
// one folder with the MIME types the page needs (application/wasm above all), never caches,
// and can hold a file's download halfway until the test lets it finish.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import path from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".ttf": "font/ttf",
  ".ico": "image/x-icon",
};

/**
 * Serves root until close(). Returns { url, requests, holdHalfway(name), close() }.
 * requests lists the paths asked for, in order. headers are sent with every file besides
 * (e.g. the two that make a page cross-origin isolated).
 */
export async function serveSite(root, { headers = {} } = {}) {
  const base = path.resolve(root);
  const holds = new Map();
  const requests = [];

  const server = createServer(async (request, response) => {
    try {
      const url = new URL(request.url, "http://127.0.0.1");
      requests.push(url.pathname);
      if (request.method !== "GET" && request.method !== "HEAD") {
        response.writeHead(405, { Allow: "GET, HEAD" }).end();
        return;
      }
      let name = decodeURIComponent(url.pathname);
      if (name.endsWith("/")) name += "index.html";
      const file = path.resolve(base, "." + name);
      if (file !== base && !file.startsWith(base + path.sep)) {
        response.writeHead(403).end();
        return;
      }
      const info = await stat(file).catch(() => null);
      if (!info || !info.isFile()) {
        response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
        return;
      }
      const body = await readFile(file);
      response.writeHead(200, {
        "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
        "Content-Length": body.length,
        "Cache-Control": "no-store",
        ...headers,
      });
      if (request.method === "HEAD") {
        response.end();
        return;
      }
      const hold = holds.get(name);
      if (hold) {
        holds.delete(name);
        const half = Math.floor(body.length / 2);
        response.write(body.subarray(0, half));
        hold.reachedHalfway();
        await hold.released;
        response.end(body.subarray(half));
        return;
      }
      response.end(body);
    } catch (error) {
      if (!response.headersSent) response.writeHead(500, { "Content-Type": "text/plain" });
      response.end(String(error));
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address();

  return {
    url: `http://127.0.0.1:${port}/`,
    requests,
    /**
     * The next download of name (e.g. "/fishbone.wasm") stops after half its bytes.
     * Returns { halfway: Promise, release() }.
     */
    holdHalfway(name) {
      let reachedHalfway;
      let release;
      const halfway = new Promise((resolve) => { reachedHalfway = resolve; });
      const released = new Promise((resolve) => { release = resolve; });
      holds.set(name, { reachedHalfway, released });
      return { halfway, release };
    },
    async close() {
      for (const hold of holds.values()) hold.reachedHalfway();
      server.closeAllConnections();
      await new Promise((resolve) => server.close(resolve));
    },
  };
}

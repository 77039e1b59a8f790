// The site served by the project's own server (scripts/site_server.py, what
// scripts/serve-web.sh runs), on 127.0.0.1 and a free port, for tests of what that server
// sends and of the page with no server at all (stop()).
import { spawn } from "node:child_process";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const script = path.resolve(here, "../../../scripts/site_server.py");

/** Starts the server on root; returns { url, stop() } once it listens. */
export async function serveWithSiteServer(root) {
  const child = spawn("python3", [script, root, "--port", "0"], { stdio: ["ignore", "pipe", "pipe"] });
  let said = "";
  const port = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error("site_server did not start: " + said)), 20000);
    const listen = (chunk) => {
      said += chunk;
      const m = /serving on (\d+)/.exec(said);
      if (m) {
        clearTimeout(timer);
        resolve(Number(m[1]));
      }
    };
    child.stdout.on("data", listen);
    child.stderr.on("data", listen);
    child.on("exit", (code) => {
      clearTimeout(timer);
      reject(new Error(`site_server stopped (${code}): ${said}`));
    });
  });
  return {
    url: `http://127.0.0.1:${port}/`,
    async stop() {
      if (child.exitCode !== null || child.signalCode !== null) return;  // gone already
      await new Promise((resolve) => {
        child.once("exit", resolve);
        child.kill("SIGTERM");
      });
    },
  };
}

// Runs the smoke program's fishbone.js under node (no page, so no window): node-smoke.cjs FILE
// A stand-in localStorage keeps what the program stores and can refuse writes like a full
// browser storage; what it holds at the end is printed as "storage: {json}".
"use strict";

const texts = new Map();
let refuse = false;

globalThis.localStorage = {
  getItem: (name) => (texts.has(name) ? texts.get(name) : null),
  setItem: (name, value) => {
    if (refuse) {
      const error = new Error("the quota has been exceeded");
      error.name = "QuotaExceededError";
      throw error;
    }
    texts.set(name, String(value));
  },
  removeItem: (name) => texts.delete(name),
};
globalThis.smokeRefuseWrites = (on) => {
  refuse = on;
};
// Node leaves once the program has nothing more to do; what was stored is shown then.
process.on("exit", () => console.log("storage: " + JSON.stringify(Object.fromEntries(texts))));

require(require("node:path").resolve(process.argv[2]));

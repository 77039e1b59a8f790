#!/usr/bin/env python3
"""Every test is named by what it tests, the same at every build: ctest's list (ctest -N) shows no
parameter as its bytes ("40-byte object <...>", heap addresses among them), no parameter's printed
value, and no case of a parameterised test named by its index alone ("Suite.Test/3").

    tests/structure/check_test_names.py BUILD_DIR [CTEST]
"""
import re
import subprocess
import sys


def main():
    build = sys.argv[1]
    ctest = sys.argv[2] if len(sys.argv) > 2 else "ctest"
    listing = subprocess.run([ctest, "--test-dir", build, "-N"], capture_output=True, text=True, check=True).stdout
    names = [m.group(1) for m in re.finditer(r"^\s*Test\s+#\d+: (.*)$", listing, re.M)]
    if len(names) < 100:
        print(f"only {len(names)} tests listed in {build}: is it built?")
        return 2
    faults = []
    for name in names:
        if "-byte object" in name:
            faults.append(f"named by its parameter's bytes: {name[:160]}")
        elif "GetParam() = " in name or "TypeParam = " in name:
            faults.append(f"named with its parameter's printed value: {name[:160]}")
        elif re.search(r"/\d+$", name.split(" ")[0]) or re.search(r"/\d+\.", name.split(" ")[0]):
            faults.append(f"a case named by its index alone: {name}")
    for f in faults:
        print(f)
    print(f"{len(names)} tests, {len(faults)} not named by what they test")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Checks that the constants in src/common/stdmath/ are what gen_constants.py
prints: every declaration it prints (a table as one whole declaration) must
appear in the sources, compared with runs of white space collapsed. Exits 1
and names each declaration that is missing or differs.
Run: python3 check_constants.py"""
import pathlib
import re
import subprocess
import sys

here = pathlib.Path(__file__).resolve().parent
sources = here.parent.parent / "src" / "common" / "stdmath"


def squeeze(text):
    return re.sub(r"\s+", " ", text).strip()


def declarations(output):
    """The printed declarations, each ending at the line that ends with ';'."""
    pending = []
    for line in output.splitlines():
        stripped = line.strip()
        if not stripped or stripped.startswith("//"):
            continue
        pending.append(stripped)
        if stripped.endswith(";"):
            yield squeeze(" ".join(pending))
            pending = []
    if pending:
        yield squeeze(" ".join(pending))


def without_comments(text):
    return "\n".join(line.split("//", 1)[0] for line in text.splitlines())


def main():
    output = subprocess.run([sys.executable, str(here / "gen_constants.py")], check=True, capture_output=True,
                            text=True).stdout
    files = sorted(p for p in sources.iterdir() if p.suffix in (".h", ".cpp", ".inc"))
    text = squeeze(" ".join(without_comments(p.read_text()) for p in files))
    missing = [d for d in declarations(output) if d not in text]
    for d in missing:
        print(f"not in the sources as generated: {d[:160]}")
    print(f"constants: {len(list(declarations(output)))} declarations, {len(missing)} missing")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())

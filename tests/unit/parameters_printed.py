#!/usr/bin/env python3
"""Checks that every parameterised case of the given GoogleTest programs prints its parameter readably.

A parameter type without a PrintTo (or an operator<<) is printed by GoogleTest as its bytes, "72-byte
object <33-03 ...>", and a failing case then does not say which case it is. Each program is run with
--gtest_list_tests, whose listing gives every case's parameter after "# GetParam() = "; exit status 1,
naming program, case and value, when any is printed as bytes, or when a program cannot list its cases.
"""

import re
import subprocess
import sys

BYTES = re.compile(r"\d+-byte object <")
PARAMETER = "# GetParam() = "


def unprinted(program):
    listing = subprocess.run([program, "--gtest_list_tests"], capture_output=True, text=True, errors="replace")
    if listing.returncode != 0:
        return [f"{program}: --gtest_list_tests exited with {listing.returncode}: {listing.stderr.strip()}"]
    found, suite = [], ""
    for line in listing.stdout.splitlines():
        if not line.startswith(" "):
            suite = line.split("#", 1)[0].strip()
            continue
        case, _, value = line.strip().partition(PARAMETER)
        if BYTES.search(value):
            found.append(f"{program}: {suite}{case.strip()} prints its parameter as bytes: {value}")
    return found


def main(programs):
    if not programs:
        print("usage: parameters_printed.py PROGRAM...", file=sys.stderr)
        return 2
    found = [message for program in programs for message in unprinted(program)]
    for message in found:
        print(message)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

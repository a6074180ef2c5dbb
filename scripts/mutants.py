#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026-2027 Veltorune developers
#
# SPDX-License-Identifier: MIT

"""Realistic one-place slips in C++ files, and which of them the tests miss.

Run through scripts/mutants.sh (its --help says how). Each slip is made in a
scratch copy of the tree (build-mutants/tree), built there incrementally and
judged by ctest; the tree itself is never written to.
"""

import argparse
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import time
from dataclasses import dataclass

KINDS = ("cmp", "eq", "logic", "bool", "const", "not", "drop", "swap")

DEFAULT_CMAKE_ARGS = ("-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTORUNE_TESTS=ON -DVELTORUNE_BENCH=OFF "
                      "-DVELTORUNE_WERROR=ON")


@dataclass
class Mutant:
    path: str  # relative to the tree's root
    line: int
    start: int  # offsets into the file's text
    end: int
    replacement: str
    kind: str
    what: str

    def label(self):
        return f"{self.path}:{self.line}  {self.what}"


# --- Reading C++ ---------------------------------------------------------


def code_only(text):
    """The text with comments, string and character literals and preprocessor
    lines blanked out (newlines kept), so that offsets stay those of the text."""
    out = list(text)
    i, n = 0, len(text)
    at_line_start = True

    def blank(a, b):
        for k in range(a, b):
            if out[k] != "\n":
                out[k] = " "

    while i < n:
        c = text[i]
        if c == "\n":
            at_line_start = True
            i += 1
            continue
        if at_line_start and c in " \t":
            i += 1
            continue
        if at_line_start and c == "#":
            j = i
            while j < n and text[j] != "\n":
                j = j + 2 if text[j] == "\\" and j + 1 < n else j + 1
            blank(i, j)
            i = j
            continue
        at_line_start = False
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            blank(i, j)
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            blank(i, j)
            i = j
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")
                                                           or text[i - 1] in "8uUL"):
            open_paren = text.find("(", i + 2)
            delim = text[i + 2:open_paren]
            j = text.find(")" + delim + '"', open_paren)
            j = n if j < 0 else j + len(delim) + 2
            blank(i, j)
            i = j
        elif c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():  # a digit separator: 64'000
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j = j + 2 if text[j] == "\\" else j + 1
            blank(i, j + 1)
            i = j + 1
        else:
            i += 1
    return "".join(out)


def matching(code, open_at, opening="(", closing=")"):
    depth = 0
    for k in range(open_at, len(code)):
        if code[k] == opening:
            depth += 1
        elif code[k] == closing:
            depth -= 1
            if depth == 0:
                return k
    return -1


NON_CODE_BRACE = re.compile(r"\b(namespace|class|struct|enum|union)\b|=\s*$|^\s*extern\b|\[\]\s*$")


def code_scopes(code):
    """For each offset, whether the innermost brace around it opens a block of
    statements (a function's body, a lambda's, a loop's) rather than a
    namespace, a class or an initializer."""
    inside = bytearray(len(code))
    stack = []
    head_start = 0  # where the text leading up to the next brace began
    for k, c in enumerate(code):
        if c == "{":
            head = code[head_start:k]
            in_code = bool(stack) and stack[-1]
            if NON_CODE_BRACE.search(head.strip()) or (in_code and re.search(r"[=(,]\s*$", head)):
                stack.append(False)
            elif not in_code and not re.search(r"[)\w>&]\s*$", head):
                stack.append(False)
            else:
                stack.append(True)
            head_start = k + 1
        elif c == "}":
            if stack:
                stack.pop()
            head_start = k + 1
        elif c == ";":
            head_start = k + 1
        inside[k] = 1 if stack and stack[-1] else 0
    return inside


# --- The slips -----------------------------------------------------------

SWAPS = {"<": "<=", "<=": "<", ">": ">=", ">=": ">", "==": "!=", "!=": "==", "&&": "||", "||": "&&"}
OPERATOR_KIND = {"<": "cmp", "<=": "cmp", ">": "cmp", ">=": "cmp", "==": "eq", "!=": "eq", "&&": "logic", "||": "logic"}


def operator_slips(code):
    # The tree is kept in clang-format's style, which writes a binary
    # operator between blanks and a template's brackets without them.
    for m in re.finditer(r"(?<= )(<=|>=|==|!=|&&|\|\||<|>)(?= )", code):
        op = m.group(1)
        yield m.start(), m.end(), SWAPS[op], OPERATOR_KIND[op], f"'{op}' -> '{SWAPS[op]}'"


def bool_slips(code):
    for m in re.finditer(r"\b(true|false)\b", code):
        other = "false" if m.group(1) == "true" else "true"
        yield m.start(), m.end(), other, "bool", f"'{m.group(1)}' -> '{other}'"


def constant_slips(code):
    for m in re.finditer(r"(?<![\w.'])(0[xX][0-9a-fA-F']+|\d[\d']*)([uUlLzZ]*)(?![\w.'])", code):
        digits, suffix = m.group(1), m.group(2)
        plain = digits.replace("'", "")
        if plain.startswith(("0x", "0X")):
            value, fmt = int(plain, 16), (lambda v: hex(v).upper().replace("0X", "0x"))
        elif len(plain) > 1 and plain.startswith("0"):
            continue  # octal: rare enough to leave alone
        else:
            value, fmt = int(plain), str
        for changed in (value + 1, value - 1):
            if changed < 0:
                continue
            new = fmt(changed) + suffix
            yield m.start(), m.end(), new, "const", f"'{m.group(0)}' -> '{new}'"


def inverted_conditions(text, code):
    for m in re.finditer(r"\b(if|while) \(", code):
        open_at = m.end() - 1
        close_at = matching(code, open_at)
        if close_at < 0:
            continue
        condition = code[open_at + 1:close_at]
        if ";" in condition:  # an if with an initializer
            continue
        shown = " ".join(text[open_at + 1:close_at].split())
        if len(shown) > 40:
            shown = shown[:37] + "..."
        yield open_at + 1, close_at, None, "not", f"{m.group(1)} ({shown}) -> {m.group(1)} (!(...))"


STATEMENT_START = re.compile(r"(\+\+|--)?[A-Za-z_][\w:.\[\]]*(?:->[\w:.\[\]]+)*(\+\+|--)?")
ASSIGNMENT = re.compile(r" (=|\+=|-=|\*=|/=|%=|\|=|&=|\^=|<<=|>>=) ")
NOT_A_STATEMENT = {
    "return", "if", "for", "while", "do", "switch", "case", "default", "using", "typedef", "namespace", "template",
    "static_assert", "goto", "co_return", "static", "const", "constexpr", "auto", "struct", "class", "enum", "union",
    "extern", "friend", "public", "private", "protected", "inline", "virtual", "explicit", "else", "try", "catch"
}


def dropped_statements(text, code, scopes):
    # A statement begins a line, or follows another one or a brace on it
    # (a short function kept on one line).
    for m in re.finditer(r"(?m)^[ \t]*(?=\S)|(?<=[;{] )(?=\S)", code):
        start = m.end()
        if not scopes[start]:
            continue
        before = code[:start].rstrip()
        if not before or before[-1] not in ";{}":
            continue
        # The statement runs to its semicolon; one holding a block (a
        # lambda) is left whole.
        depth, end = 0, -1
        for k in range(start, len(code)):
            c = code[k]
            if c in "([":
                depth += 1
            elif c in ")]":
                depth -= 1
                if depth < 0:  # a for's step
                    break
            elif c in "{}":
                break
            elif c == ";" and depth == 0:
                end = k + 1
                break
        if end < 0:
            continue
        statement = " ".join(code[start:end - 1].split())
        head = STATEMENT_START.match(statement)
        if not head or head.group(0).split("::")[0] in NOT_A_STATEMENT:
            continue
        rest = statement[head.end():]
        word = head.group(0)
        is_step = head.group(1) or head.group(2)
        if rest == "" and not (is_step or word in ("break", "continue")):
            continue
        if rest and not (rest.startswith("(") or ASSIGNMENT.match(rest)):
            continue
        written = " ".join(text[start:end - 1].split())
        shown = written if len(written) <= 50 else written[:47] + "..."
        # Take the line's indentation and its end with it.
        line_start = code.rfind("\n", 0, start) + 1
        line_end = code.find("\n", end)
        if code[line_start:start].strip() == "" and line_end >= 0 and code[end:line_end].strip() == "":
            yield line_start, line_end + 1, "", "drop", f"dropped '{shown};'"
        else:
            yield start, end + 1 if code[end:end + 1] == " " else end, "", "drop", f"dropped '{shown};'"


SIMPLE_ARGUMENT = r"[\w.:\[\]>-]+"


def swapped_arguments(code, scopes):
    for m in re.finditer(r"(?<=[\w>])\((" + SIMPLE_ARGUMENT + r"), (" + SIMPLE_ARGUMENT + r")\)", code):
        a, b = m.group(1), m.group(2)
        if a == b or not scopes[m.start()]:
            continue
        yield m.start(), m.end(), f"({b}, {a})", "swap", f"swapped '({a}, {b})'"


def slips_of(path, text, kinds):
    code = code_only(text)
    scopes = code_scopes(code)
    found = []
    generators = [operator_slips(code), bool_slips(code), constant_slips(code), inverted_conditions(text, code),
                  dropped_statements(text, code, scopes), swapped_arguments(code, scopes)]
    for generator in generators:
        for start, end, replacement, kind, what in generator:
            if kind not in kinds:
                continue
            if kind == "not":
                replacement = "!(" + text[start:end] + ")"
            line = text.count("\n", 0, start) + 1
            found.append(Mutant(path, line, start, end, replacement, kind, what))
    found.sort(key=lambda mu: (mu.start, mu.kind, mu.what))
    return found


# --- The scratch tree ----------------------------------------------------


def tree_files(root, work):
    """The files of the tree as they are now, changes not yet committed
    included; a folder outside git gives every file under it."""
    try:
        top = subprocess.run(["git", "-C", root, "rev-parse", "--show-toplevel"], capture_output=True, text=True,
                             check=True).stdout.strip()
    except (subprocess.CalledProcessError, FileNotFoundError):
        top = ""
    if top and os.path.realpath(top) == os.path.realpath(root):
        listed = subprocess.run(["git", "-C", root, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                                capture_output=True, check=True).stdout.decode().split("\0")
        return sorted(f for f in listed if f and os.path.isfile(os.path.join(root, f)))
    files = []
    work_real = os.path.realpath(work)
    for folder, dirs, names in os.walk(root):
        dirs[:] = [d for d in dirs if not d.startswith(("build", ".")) and
                   os.path.realpath(os.path.join(folder, d)) != work_real]
        files += [os.path.relpath(os.path.join(folder, name), root) for name in names]
    return sorted(files)


def same_content(a, b):
    try:
        if os.path.getsize(a) != os.path.getsize(b):
            return False
        with open(a, "rb") as fa, open(b, "rb") as fb:
            return fa.read() == fb.read()
    except OSError:
        return False


def sync_tree(root, tree, files):
    """Copies into the scratch tree what differs from the tree, with a new
    time, so that the incremental build sees exactly the files that changed."""
    wanted = set(files)
    for rel in files:
        source, target = os.path.join(root, rel), os.path.join(tree, rel)
        if os.path.islink(source):
            if not (os.path.islink(target) and os.readlink(target) == os.readlink(source)):
                if os.path.lexists(target):
                    os.remove(target)
                os.makedirs(os.path.dirname(target), exist_ok=True)
                os.symlink(os.readlink(source), target)
            continue
        if not same_content(source, target):
            os.makedirs(os.path.dirname(target), exist_ok=True)
            if os.path.lexists(target):
                os.remove(target)
            shutil.copyfile(source, target)
        shutil.copymode(source, target)
    for folder, _, names in os.walk(tree):
        for name in names:
            rel = os.path.relpath(os.path.join(folder, name), tree)
            if rel not in wanted:
                os.remove(os.path.join(folder, name))


# --- Running -------------------------------------------------------------


def run(command, timeout=None, log=None):
    """Runs a command in a session of its own, so that a timeout ends every
    process it started. Gives back (exit code or None on timeout, output)."""
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, start_new_session=True)
    try:
        output, _ = process.communicate(timeout=timeout)
        code = process.returncode
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        output, _ = process.communicate()
        code = None
    except BaseException:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()
        raise
    text = output.decode(errors="replace")
    if log:
        with open(log, "a") as f:
            f.write(f"$ {' '.join(command)}\n{text}\n")
    return code, text


class Interrupted(Exception):
    pass


def on_signal(signum, _frame):
    raise Interrupted(signal.Signals(signum).name)


def parse_args(argv):
    p = argparse.ArgumentParser(
        prog="scripts/mutants.sh",
        description="Makes realistic one-place slips in the named C++ files, one at a time, in a scratch copy of the "
        "tree; rebuilds it incrementally, runs the tests and lists the slips that survive them.",
        epilog="Slip kinds: cmp (< <= > >= at their limits), eq (== !=), logic (&& ||), bool (true false), "
        "const (an integer constant +1 or -1), not (an if's or a while's condition inverted), drop (a statement "
        "left out), swap (two arguments of a call swapped). The first run builds the scratch tree whole "
        "(about a minute); later runs rebuild what changed.")
    p.add_argument("files", nargs="+", metavar="FILE", help="a C++ file of the tree to make slips in")
    p.add_argument("-R", "--tests-regex", default="", metavar="REGEX",
                   help="run only the ctest tests that match (ctest -R); all by default")
    p.add_argument("-E", "--exclude-regex", default="", metavar="REGEX", help="leave out the tests that match (ctest -E)")
    p.add_argument("--sample", type=int, default=0, metavar="N", help="try a random sample of N slips, not all")
    p.add_argument("--seed", type=int, default=1, metavar="S", help="seed of the sample (default 1), so a sweep repeats")
    p.add_argument("--kinds", default=",".join(KINDS), metavar="K,K", help="slip kinds to make (default: all)")
    p.add_argument("--timeout", type=float, default=0, metavar="SEC",
                   help="a slip's test run that lasts longer is killed and counts as caught (default: three times "
                   "the unchanged tree's run, at least 60 s)")
    p.add_argument("-j", "--jobs", type=int, default=min(6, os.cpu_count() or 1), metavar="N",
                   help="parallel build and test jobs (default: 6 at most)")
    p.add_argument("--list", action="store_true", help="only list the slips that would be made, with their numbers")
    p.add_argument("--only", default="", metavar="N,N", help="make only the slips of these numbers (of --list)")
    p.add_argument("--root", default=None, metavar="DIR", help="the tree (default: the one this script lies in)")
    p.add_argument("--work", default=None, metavar="DIR",
                   help="the scratch folder, kept between runs (default: build-mutants/ in the tree)")
    p.add_argument("--cmake-args", default=DEFAULT_CMAKE_ARGS, metavar="ARGS",
                   help=f"options of the scratch build's first configuration (default: {DEFAULT_CMAKE_ARGS})")
    args = p.parse_args(argv)
    kinds = [k for k in args.kinds.split(",") if k]
    unknown = [k for k in kinds if k not in KINDS]
    if unknown:
        p.error(f"unknown slip kind {', '.join(unknown)}: the kinds are {', '.join(KINDS)}")
    args.kinds = set(kinds)
    try:
        args.only = {int(x) for x in args.only.split(",") if x}
    except ValueError:
        p.error("--only takes numbers separated by commas")
    if args.sample < 0:
        p.error("--sample takes a number of slips, 0 or more")
    return args


def choose(mutants, args):
    numbered = list(enumerate(mutants, 1))
    if args.only:
        numbered = [(i, m) for i, m in numbered if i in args.only]
    if args.sample and args.sample < len(numbered):
        numbered = sorted(random.Random(args.seed).sample(numbered, args.sample), key=lambda p: p[0])
    return numbered


def ctest_command(build, args, timeout):
    command = ["ctest", "--test-dir", build, "-j", str(args.jobs), "--no-tests=error", "--stop-on-failure",
               "--timeout", str(int(timeout) + 1)]
    if args.tests_regex:
        command += ["-R", args.tests_regex]
    if args.exclude_regex:
        command += ["-E", args.exclude_regex]
    return command


def main(argv):
    args = parse_args(argv)
    root = os.path.realpath(args.root or os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    work = os.path.abspath(args.work or os.path.join(root, "build-mutants"))
    tree, build = os.path.join(work, "tree"), os.path.join(work, "build")
    log = os.path.join(work, "mutants.log")

    mutants = []
    for name in args.files:
        path = os.path.realpath(name if os.path.isabs(name) else os.path.join(os.getcwd(), name))
        if not os.path.isfile(path):
            path = os.path.realpath(os.path.join(root, name))
        rel = os.path.relpath(path, root)
        if rel.startswith("..") or not os.path.isfile(path):
            print(f"mutants: {name} is no file of the tree {root}", file=sys.stderr)
            return 2
        with open(path, encoding="utf-8") as f:
            mutants += slips_of(rel, f.read(), args.kinds)
    chosen = choose(mutants, args)
    if args.list:
        for number, m in chosen:
            print(f"{number:5d}  {m.label()}")
        print(f"{len(chosen)} of {len(mutants)} slips")
        return 0
    if not chosen:
        print("mutants: no slips to make in these files", file=sys.stderr)
        return 2

    for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(sig, on_signal)
    os.makedirs(work, exist_ok=True)
    open(log, "w").close()
    original = None
    target = None
    try:
        sync_tree(root, tree, tree_files(root, work))
        if not os.path.exists(os.path.join(build, "CMakeCache.txt")):
            # Makefiles, as every documented build: the floor check reads the
            # compiler's depfiles, which Ninja takes in and deletes.
            code, out = run(["cmake", "-S", tree, "-B", build, "-G", "Unix Makefiles"] + args.cmake_args.split(), log=log)
            if code != 0:
                print(out, file=sys.stderr)
                print("mutants: the scratch tree does not configure", file=sys.stderr)
                return 2
        print(f"mutants: building the unchanged tree in {build}", flush=True)
        code, out = run(["cmake", "--build", build, "-j", str(args.jobs)], log=log)
        if code != 0:
            print(out[-4000:], file=sys.stderr)
            print("mutants: the unchanged tree does not build", file=sys.stderr)
            return 2
        started = time.monotonic()
        code, out = run(ctest_command(build, args, 3600), log=log)
        baseline = time.monotonic() - started
        if code != 0:
            print(out[-4000:], file=sys.stderr)
            print("mutants: the unchanged tree fails its tests; a slip could not be judged", file=sys.stderr)
            return 2
        timeout = args.timeout or max(60.0, 3 * baseline)
        print(f"mutants: the tests pass in {baseline:.1f} s; {len(chosen)} of {len(mutants)} slips to try, "
              f"each test run given {timeout:.0f} s", flush=True)

        results = {"killed": [], "survived": [], "didn't compile": [], "timed out": []}
        for index, (number, m) in enumerate(chosen, 1):
            target = os.path.join(tree, m.path)
            with open(target, encoding="utf-8") as f:
                original = f.read()
            with open(target, "w", encoding="utf-8") as f:
                f.write(original[:m.start] + m.replacement + original[m.end:])
            code, _ = run(["cmake", "--build", build, "-j", str(args.jobs)], log=log)
            if code != 0:
                verdict = "didn't compile"
            else:
                code, _ = run(ctest_command(build, args, timeout), timeout=timeout, log=log)
                verdict = "timed out" if code is None else "killed" if code != 0 else "survived"
            with open(target, "w", encoding="utf-8") as f:
                f.write(original)
            original = None
            results[verdict].append((number, m))
            print(f"[{index}/{len(chosen)}] #{number} {verdict:<14} {m.label()}", flush=True)
    except Interrupted as e:
        print(f"mutants: stopped by {e}; the scratch tree is put back", file=sys.stderr)
        return 130
    finally:
        if original is not None:
            with open(target, "w", encoding="utf-8") as f:
                f.write(original)

    print()
    if results["survived"]:
        print("Slips the tests did not catch:")
        for number, m in results["survived"]:
            print(f"  #{number} {m.label()}")
    caught = len(results["killed"]) + len(results["timed out"])
    judged = caught + len(results["survived"])
    share = f"{100 * caught / judged:.0f}%" if judged else "-"
    unbuilt = len(results["didn't compile"])
    print(f"killed {len(results['killed'])}, timed out {len(results['timed out'])}, survived "
          f"{len(results['survived'])}, didn't compile {unbuilt}; caught {share} of those that built")
    print(f"(the builds' and tests' output: {log})")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

#!/usr/bin/env python3
"""Names every plain mutable static in the given C++ files: a variable that lives for the whole
process (a static member, a function's static, a namespace-scope or thread_local variable) and is
not an eng::Static, eng::Hook or eng::RefSlot, which World::ResetAll puts back. Constants pass
(const, constexpr), as do functions and a line that says why its state outlives a reset with
"// kept across resets: <why>" (on the line or the one above)."""
import os
import re
import sys

REGISTERED = re.compile(r"^(eng::)?(Static|Hook|RefSlot)<")
NOT_A_TYPE = re.compile(
    r"^(return|using|typedef|namespace|template|concept|struct|class|enum|union|friend|extern|"
    r"static_assert|goto|case|default|public|private|protected|delete|throw|co_return|co_await|"
    r"co_yield|else|do|if|for|while|switch|operator|new)\b"
)
KEPT = "// kept across resets:"
# A type (templates already folded to `<>`), then the name, then what may follow a variable's name.
DECLARATION = re.compile(
    r"^(?P<type>[\w:]+(?:<>)?(?:::\w+(?:<>)?)*(?:\s+(?:unsigned|signed|long|int|short|char|double))*)"
    r"(?P<sep>\s*[*&]+\s*|\s+)(?P<name>\w+)\s*(?:\[[^\]]*\])?\s*(?:=|\{|;|,)"
)


def fold_templates(text):
    """`std::map<int, std::function<void()>>` becomes `std::map<>`, so that parentheses inside
    template arguments do not read as a function."""
    out, depth = [], 0
    for ch in text:
        if ch == "<":
            depth += 1
            if depth == 1:
                out.append("<")
        elif ch == ">" and depth:
            depth -= 1
            if depth == 0:
                out.append(">")
        elif depth == 0:
            out.append(ch)
    return "".join(out)


def code_of(line):
    line = re.sub(r'"(\\.|[^"\\])*"', '""', line)
    return line.split("//", 1)[0].rstrip()


def mutable_static(code):
    """The declared name when `code` starts a plain mutable static, else None."""
    m = re.match(r"^(\s*)((?:inline\s+|static\s+|thread_local\s+)*)(.*)$", code)
    indent, storage, rest = m.group(1), m.group(2), m.group(3)
    words = storage.split()
    if "static" not in words and "thread_local" not in words:
        # Without a storage word only a namespace-scope variable (at the start of its line) is.
        if indent or not re.match(r"^[A-Za-z_]", rest):
            return None
    rest = re.sub(r"^(?:(?:volatile|mutable)\s+)+", "", rest)
    if re.match(r"^(const|constexpr|constinit\s+const)\b", rest) or NOT_A_TYPE.match(rest):
        return None
    if REGISTERED.match(rest):
        return None
    folded = fold_templates(rest)
    d = DECLARATION.match(folded)
    if not d:
        return None
    if "const" in d.group("type").split() or NOT_A_TYPE.match(d.group("type")):
        return None
    if d.group("type") in ("static", "inline"):
        return None
    return d.group("name")


def main(paths):
    found = 0
    for path in paths:
        if not os.path.exists(path):  # deleted but not yet committed
            continue
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        in_comment = False
        for n, line in enumerate(lines):
            if in_comment:
                if "*/" in line:
                    in_comment = False
                continue
            if line.lstrip().startswith("/*") and "*/" not in line:
                in_comment = True
                continue
            if line.lstrip().startswith("#"):
                continue
            name = mutable_static(code_of(line))
            if not name:
                continue
            if KEPT in line or (n > 0 and KEPT in lines[n - 1]):
                continue
            print(f"{path}:{n + 1}: {line.strip()}")
            found += 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

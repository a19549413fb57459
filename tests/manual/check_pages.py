#!/usr/bin/python3
"""Checks the HTML manual as the help tools will use it.

    check_pages.py HELP_DIR KEYWORD_DIR

- Every keyword of the IDE's keyword lists (TW_*.txt, one per line; of TW_MEM the
  member names after each category word) is found in the text of at least one page,
  case-insensitively and as a whole word (not inside a longer name).
- Both start pages exist, and every page is reachable from contents.html.
- Every link between pages names an existing page and, after "#", an existing anchor.
"""
import html
import re
import sys
from pathlib import Path

WORD_CHARS = "A-Za-z0-9_$"


def page_text(markup):
    markup = re.sub(r"<(script|style)\b.*?</\1>", " ", markup, flags=re.S | re.I)
    return html.unescape(re.sub(r"<[^>]+>", " ", markup)).upper()


def keywords(keyword_dir):
    words = set()
    for path in sorted(keyword_dir.glob("TW_*.txt")):
        for line in path.read_bytes().decode("latin-1").split("\r\n"):
            line = line.strip()
            if not line:
                continue
            if path.stem == "TW_MEM":
                for part in re.split(r"\b[A-Z]+:", line):
                    words.update(part.split())
            else:
                words.add(line)
    return sorted(w.upper() for w in words)


def found(word, texts):
    pattern = re.compile(rf"(?<![{WORD_CHARS}]){re.escape(word)}(?![{WORD_CHARS}])")
    return any(pattern.search(text) for text in texts.values())


def main():
    help_dir, keyword_dir = Path(sys.argv[1]), Path(sys.argv[2])
    pages = {p.name: p.read_text(encoding="utf-8") for p in help_dir.glob("*.html")}
    problems = []
    for start in ("contents.html", "contentx.html"):
        if start not in pages:
            problems.append(f"no start page {start}")

    links = {}
    anchors = {}
    for name, markup in pages.items():
        anchors[name] = set(re.findall(r'\bid="([^"]+)"', markup))
        links[name] = re.findall(r'href="([^":]+?\.html)(?:#([^"]*))?"', markup)
    for name, targets in links.items():
        for target, anchor in targets:
            if target not in pages:
                problems.append(f"{name}: link to a missing page {target}")
            elif anchor and anchor not in anchors[target]:
                problems.append(f"{name}: link to a missing anchor {target}#{anchor}")

    reached, todo = set(), ["contents.html"]
    while todo:
        name = todo.pop()
        if name in reached or name not in pages:
            continue
        reached.add(name)
        todo.extend(target for target, _ in links[name])
    for name in sorted(set(pages) - reached):
        problems.append(f"{name}: not reachable from contents.html")

    texts = {name: page_text(markup) for name, markup in pages.items()}
    words = keywords(keyword_dir)
    missing = [w for w in words if not found(w, texts)]
    if missing:
        problems.append(f"{len(missing)} of {len(words)} keywords on no page: "
                        + " ".join(missing))
    for problem in problems:
        print(problem)
    print(f"{len(pages)} pages, {len(words)} keywords, {len(problems)} problems")
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()

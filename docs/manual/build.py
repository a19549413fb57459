#!/usr/bin/python3
"""Turns the manual's Markdown pages into the HTML pages of the help directory.

    build.py OUTPUT_DIR PAGE.md...

Every page becomes OUTPUT_DIR/<name>.html inside one frame (title, a bar with links
to both contents pages, the style sheet manual.css). The frame uses plain div
elements and asks for the newest rendering mode, so that the web-browser control of
the help browser draws it as any browser does. Links to other pages are written
as "page.md#anchor" in the sources and become "page.html#anchor"; every heading gets
an anchor made from its text (python3-markdown's toc extension), and a heading may
set its own with {#name}. The style sheet beside this script is copied along.
"""
import html
import re
import shutil
import sys
from pathlib import Path

import markdown

FRAME = """<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta http-equiv="X-UA-Compatible" content="IE=edge">
<title>{title} - Tarnwick</title>
<link rel="stylesheet" href="manual.css">
</head>
<body>
<div class="bar"><a href="contents.html">Tarnwick manual</a> <span>|</span>
<a href="contentx.html">Tarnwick on Linux</a></div>
<div class="page">
{body}
</div>
<div class="foot">Tarnwick BASIC 7.2</div>
</body>
</html>
"""


def page_title(text, fallback):
    match = re.search(r"^# (.+?)(\s*\{#[^}]*\})?$", text, re.M)
    return match.group(1).strip() if match else fallback


def convert(source, out_dir):
    text = source.read_text(encoding="utf-8")
    body = markdown.markdown(
        text,
        extensions=["tables", "fenced_code", "attr_list", "def_list", "toc"],
        extension_configs={"toc": {"permalink": False}},
        output_format="html5")
    # The kind of a fenced block (basic, output, input, syntax, text) becomes the class
    # of its <pre>, which the style sheet draws.
    body = re.sub(r'<pre><code class="language-(\w+)">', r'<pre class="\1"><code>', body)
    body = re.sub(r'href="(?:manual/)?([A-Za-z0-9_-]+)\.md(#[^"]*)?"',
                  lambda m: f'href="{m.group(1)}.html{m.group(2) or ""}"', body)
    title = html.escape(page_title(text, source.stem))
    target = out_dir / (source.stem + ".html")
    target.write_text(FRAME.format(title=title, body=body), encoding="utf-8")


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: build.py OUTPUT_DIR PAGE.md...")
    out_dir = Path(sys.argv[1])
    out_dir.mkdir(parents=True, exist_ok=True)
    for name in sys.argv[2:]:
        convert(Path(name), out_dir)
    shutil.copy(Path(__file__).with_name("manual.css"), out_dir / "manual.css")


if __name__ == "__main__":
    main()

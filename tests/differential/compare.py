#!/usr/bin/env python3
"""Differential run: scrivlet-make against the Python model of a make.

For each option set below the maker runs once into a fresh save folder with
TMPDIR pointing at a fresh folder; the model (reference_book.py) computes
what the save folder and TempText.txt must hold. Compared: the set of file
names, every file's bytes, TempText.txt and the exit status.

    compare.py --maker build/cli/scrivlet-make [--only NAME] [--keep] [--list]

Prints one line per run, details of every mismatch, and finally
"N passed, N failed" (one count per run). Exits 1 when any run failed.
"""

from __future__ import annotations

import argparse
import copy
import os
import shutil
import struct
import subprocess
import sys
import random
import tempfile
from dataclasses import dataclass, field
from typing import Callable, Optional

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree

import corpus  # noqa: E402
import reference_book as ref  # noqa: E402


# ---------------------------------------------------------------------------
# Showing bytes

def visible(data: bytes) -> str:
    """CR, LF, TAB, NUL and every byte outside printable ASCII made visible."""
    out = []
    for byte in data:
        if byte == 0x0D:
            out.append("\\r")
        elif byte == 0x0A:
            out.append("\\n")
        elif byte == 0x09:
            out.append("\\t")
        elif byte == 0x00:
            out.append("\\0")
        elif byte == 0x5C:
            out.append("\\\\")
        elif 0x20 <= byte < 0x7F:
            out.append(chr(byte))
        else:
            out.append("\\x%02X" % byte)
    return "".join(out)


def first_difference(a: bytes, b: bytes) -> int:
    for i in range(min(len(a), len(b))):
        if a[i] != b[i]:
            return i
    return min(len(a), len(b))


def describe_difference(label: str, expected: bytes, actual: bytes, context: int = 48) -> list:
    at = first_difference(expected, actual)
    start = max(0, at - context)
    return [
        "  %s: first difference at offset %d (expected %d bytes, got %d)"
        % (label, at, len(expected), len(actual)),
        "    expected: ...%s|%s..." % (visible(expected[start:at]),
                                        visible(expected[at:at + context])),
        "    actual:   ...%s|%s..." % (visible(actual[start:at]),
                                        visible(actual[at:at + context])),
    ]


def show_name(name: bytes) -> str:
    return visible(name)


# ---------------------------------------------------------------------------
# The fixture folder: corpus, pictures, HTML block files

@dataclass
class Fixture:
    root: bytes
    sources: list                   # every corpus file, absolute, in order
    plain_sources: list             # only the '.txt' ones
    pictures: dict                  # short key -> absolute path
    blocks: dict                    # short key -> absolute path
    folder_source: bytes            # a folder given as a source
    missing_source: bytes           # a path that does not exist
    deep_source: bytes              # a source whose path is over 600 bytes long


def build_fixture(root: str) -> Fixture:
    broot = os.fsencode(root)
    sources = corpus.write_corpus(os.path.join(root, "corpus"))
    plain = [s for s in sources if ref.is_plain_text_path(s)]

    def put(relative: bytes, data: bytes) -> bytes:
        path = os.path.join(broot, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as handle:
            handle.write(data)
        return path

    # Pictures as far as their headers go, which is what the maker reads of them; the
    # file name does not say the kind.
    pictures = {
        "a_pic": put(b"pics/a/pic.jpg", gif_header(11, 12) + b"A" + bytes(range(256)) * 3),
        "b_pic": put(b"pics/b/pic.jpg", gif_header(13, 14) + b"B" + bytes(range(255, -1, -1)) * 2),
        "png": put(b"pics/photo.png", png_header(640, 480) + b"\x00\r\n\x1a" * 500),
        "gif": put(b"pics/dotted.dir/anim.GIF", gif_header(48, 32) + bytes(range(64))),
        "high": put(b"pics/bild \xe9t\xe9.gif", gif_header(1, 2)),
        "colon": put(b"pics/at 10:30.png", png_header(3, 4) + b"colon in the name"),
        "large": put(b"pics/large.tif", gif_header(5, 6) + random.Random(7).randbytes(300_000)),
    }
    blocks = {
        "header_crlf": put(b"blocks/header.htb",
                           b"<div class=\"hdr\">\r\n<b>Header</b> block\r\n</div>\r\n"),
        "footer_lf": put(b"blocks/footer_lf.htb",
                         b"<hr>\n<p>Footer written\nwith LF only</p>\n"),
        "cr_only": put(b"blocks/cr_only.htb", b"<i>CR\ronly\rblock</i>"),
        "with_nul": put(b"blocks/with_nul.htb", b"<p>before NUL\r\n</p>\x00<p>after NUL</p>"),
        "mixed": put(b"blocks/mixed.htb", b"a\r\n\rb\n\r\nc\n\nd\r\r\ne"),
        "markup": put(b"blocks/markup.htb", b"<script>var t = 1 < 2;</script>\xe9"),
    }
    folder_source = os.path.join(broot, b"corpus/a_folder.txt")
    os.makedirs(folder_source, exist_ok=True)
    missing_source = os.path.join(broot, b"corpus/missing.htm")
    deep = b"/".join([b"deep-folder-%02d-%s" % (i, b"x" * 40) for i in range(12)])
    deep_source = put(os.path.join(b"corpus", deep, b"deep.txt"),
                      b"A source far down\r\nits path is longer than any fixed buffer\r\n")
    return Fixture(broot, sources, plain, pictures, blocks, folder_source, missing_source,
                   deep_source)


# ---------------------------------------------------------------------------
# Option sets

@dataclass
class Run:
    """One run of the maker: its options and what the model is told."""
    name: str
    options: list = field(default_factory=list)      # maker options (str or bytes)
    configure: Optional[Callable] = None             # (settings) -> None
    sources: Optional[Callable] = None               # (fixture) -> list of bytes
    answer_yes: bool = True
    existing: dict = field(default_factory=dict)     # files already in the save folder
    include_existing_as_source: Optional[bytes] = None
    folder_form: str = "plain"                       # plain | trailing | nested | empty
    relative: bool = False                           # give sources relative to the corpus
    quiet: bool = True
    long_tmpdir: bool = False                        # TMPDIR longer than 199 bytes
    omit_sources: bool = False                       # call without any SOURCE


def font(face: bytes, size: int, color: int) -> ref.FontChoice:
    return ref.FontChoice(face, size, color)


def all_sources(fx: Fixture) -> list:
    # a path may stand twice; the last two are refused, so TempText.txt must
    # hold the text of the repeated source, neither the first nor the last given
    return fx.sources + [fx.sources[3], fx.folder_source, fx.missing_source]


def refused_sources(fx: Fixture) -> list:
    settings = ref.BookSettings()
    chosen = [s for s in fx.sources
              if not ref.normalise(settings, s, ref.read_whole_file(s)).accepted]
    return chosen + [fx.folder_source, fx.missing_source]


def plain_sources(fx: Fixture) -> list:
    return list(fx.plain_sources)


def sample_sources(fx: Fixture) -> list:
    # a mixed handful: every seventh corpus file, refused ones among them
    return fx.sources[::7]


def gif_header(width: int, height: int) -> bytes:
    return b"GIF89a" + struct.pack("<HH", width, height) + b"\x00\x00\x00"


def png_header(width: int, height: int) -> bytes:
    # signature and header chunk; the check sum is not read for the size
    return b"\x89PNG\r\n\x1a\n" + struct.pack(">I4sIIBBBBB", 13, b"IHDR", width, height, 8, 2, 0, 0, 0) + b"\x00" * 4


def pictures_option(fx: Fixture, key: str, *rest) -> bytes:
    path = fx.pictures[key]
    return b",".join([path] + [str(r).encode() for r in rest])


def build_runs(fx: Fixture) -> list:
    p = fx.pictures
    b = fx.blocks

    def settings_pictures(*entries):
        def configure(settings):
            settings.picture_includes = [ref.PictureInclude(p[k], pl, w, h)
                                         for k, pl, w, h in entries]
        return configure

    runs = [
        Run("defaults", sources=all_sources),
        Run("defaults-plain-only", sources=plain_sources, folder_form="trailing", quiet=False),
        Run("no-realign", ["--no-realign"],
            lambda s: setattr(s, "no_realign", True), all_sources),
        Run("cut-title", ["--cut-title"],
            lambda s: setattr(s, "cut_title_from_text", True), all_sources),
    ]
    for limit in (1, 6, 0, -3):
        def configure(settings, limit=limit):
            settings.drop_repeat_runs = True
            settings.repeat_limit = limit
        runs.append(Run("drop-repeats %d" % limit, ["--drop-repeats=%d" % limit],
                        configure, all_sources))

    def all_clean_up(settings):
        settings.no_realign = True
        settings.cut_title_from_text = True
        settings.drop_repeat_runs = True
        settings.repeat_limit = 3
    runs.append(Run("no-realign cut-title drop-repeats 3",
                    ["--no-realign", "--cut-title", "--drop-repeats", "3"],
                    all_clean_up, all_sources))

    def cut_and_drop(settings):
        settings.cut_title_from_text = True
        settings.drop_repeat_runs = True
        settings.repeat_limit = 2
    runs.append(Run("cut-title drop-repeats 2", ["--cut-title", "--drop-repeats=2"],
                    cut_and_drop, all_sources))

    def styles_hex(settings):
        settings.back_color = 0x800000          # navy, written 000080
        settings.text_font = font(b"Times New Roman", 2, 0xC2B1A0)
        settings.title_font = font(b"Arial, Helvetica", 7, 0x0080FF)
        settings.index_file_name = b"contents.html"
        settings.index_title = b"A <i>Book</i> of \xc3\xa9tudes\r\nsecond line"
    runs.append(Run("colours #RRGGBB, faces with blanks and a comma", [
        "--back-color", "#000080",
        "--text-font", "Times New Roman,2,#A0B1C2",
        "--title-font", "Arial, Helvetica,7,#ff8000",
        "--index-file", "contents.html",
        b"--index-title=A <i>Book</i> of \xc3\xa9tudes\r\nsecond line",
    ], styles_hex, sample_sources))

    def styles_decimal(settings):
        settings.back_color = 16711680          # pure blue, written 0000FF
        settings.text_font = font(b"Verdana\"q", 1, 255)
        settings.title_font = font(b"Gill Sans \xc3\xa9<b>", 4, 0)
        settings.lead_name = b"My Book"
        settings.index_title = b""
    runs.append(Run("colours decimal, lead name with a blank, empty index title", [
        "--back-color=16711680",
        "--text-font=Verdana\"q,1,255",
        b"--title-font=Gill Sans \xc3\xa9<b>,4,0",
        "--lead-name=My Book",
        "--index-title=",
    ], styles_decimal, sample_sources))

    def lead_empty(settings):
        settings.lead_name = b""
        settings.back_color = 0xFFFFFF
        settings.text_font = font(b"System", 3, 0x000000)
    runs.append(Run("empty lead name", [
        "--lead-name=", "--back-color", "#FFFFFF", "--text-font", "System,3,#000000",
    ], lead_empty, all_sources))

    # Without a size a picture takes its own, as its header gives it.
    picture_entries = [
        ("png", 0, 640, 480), ("gif", 1, 120, 80), ("a_pic", 2, -5, -7),
        ("high", 3, 0, -1), ("colon", 4, 2147483647, -2147483648),
        ("b_pic", 5, 10, 20),
    ]
    runs.append(Run("pictures by number, same name twice, negative sizes", [
        b"--picture=" + pictures_option(fx, "png"),
        b"--picture=" + pictures_option(fx, "gif", 1, 120, 80),
        b"--picture=" + pictures_option(fx, "a_pic", 2, -5, -7),
        b"--picture=" + pictures_option(fx, "high", 3, 0, -1),
        b"--picture=" + pictures_option(fx, "colon", 4, 2147483647, -2147483648),
        b"--picture=" + pictures_option(fx, "b_pic", 5, 10, 20),
    ], settings_pictures(*picture_entries), sample_sources))

    named_entries = [
        ("b_pic", 0, 1, 1), ("gif", 1, 48, 32), ("png", 2, 33, 44),
        ("a_pic", 3, 5, 5), ("high", 5, -100, 100), ("colon", 2, 7, 7),
    ]
    runs.append(Run("pictures by name", [
        b"--picture", pictures_option(fx, "b_pic", "TopLeft", 1, 1),
        b"--picture", pictures_option(fx, "gif", "TopRight"),
        b"--picture", pictures_option(fx, "png", "TopCenter", 33, 44),
        b"--picture", pictures_option(fx, "a_pic", "BottomLeft", 5, 5),
        b"--picture", pictures_option(fx, "high", "BottomCenter", -100, 100),
        b"--picture", pictures_option(fx, "colon", "TopCenter", 7, 7),
    ], settings_pictures(*named_entries), plain_sources))

    def blocks(*entries):
        def configure(settings):
            settings.html_includes = []
            for key, placement in entries:
                path = b[key]
                with open(path, "rb") as handle:
                    body = ref.load_html_body(handle.read())
                settings.html_includes.append(
                    ref.HtmlInclude(ref.file_name_of(path), body, placement))
        return configure

    runs.append(Run("html blocks top and bottom", [
        b"--html=" + b["footer_lf"] + b",bottom",
        b"--html=" + b["header_crlf"] + b",top",
        b"--html=" + b["cr_only"],
        b"--html=" + b["with_nul"] + b",bottom",
        b"--html=" + b["mixed"] + b",top",
        b"--html=" + b["markup"] + b",bottom",
    ], blocks(("footer_lf", ref.HTML_BOTTOM), ("header_crlf", ref.HTML_TOP),
              ("cr_only", ref.HTML_TOP), ("with_nul", ref.HTML_BOTTOM),
              ("mixed", ref.HTML_TOP), ("markup", ref.HTML_BOTTOM)), sample_sources))

    def everything(settings):
        blocks(("header_crlf", ref.HTML_TOP), ("footer_lf", ref.HTML_BOTTOM))(settings)
        settings_pictures(("gif", 5, 64, 48), ("png", 0, 16, 16))(settings)
        settings.title_font = font(b"Georgia", 6, 0x336699)
        settings.lead_name = b"page-"
        settings.cut_title_from_text = True
    runs.append(Run("blocks, pictures, fonts and cut-title together", [
        b"--html", b["header_crlf"], b"--html", b["footer_lf"] + b",bottom",
        b"--picture", pictures_option(fx, "gif", "BottomCenter", 64, 48),
        b"--picture", pictures_option(fx, "png", 0, 16, 16),
        "--title-font", "Georgia,6,3368601", "--lead-name", "page-", "--cut-title",
    ], everything, all_sources))

    runs.append(Run("relative sources, nested new save folder, high byte in lead name",
                    [b"--lead-name=Kapitel\xc3\xa9-"],
                    lambda s: setattr(s, "lead_name", b"Kapitel\xc3\xa9-"),
                    sample_sources, relative=True, folder_form="nested"))
    runs.append(Run("refused: a lead name that is not UTF-8",
                    [b"--lead-name=Kapitel\xe9-"],
                    lambda s: setattr(s, "lead_name", b"Kapitel\xe9-"), sample_sources))
    runs.append(Run("every source refused", sources=refused_sources))

    long_lead = b"L" * 200 + b"-"
    runs.append(Run("long paths: deep source, long TMPDIR, long lead name, large picture",
                    [b"--lead-name=" + long_lead,
                     b"--picture=" + pictures_option(fx, "large", "BottomRight", 640, 480)],
                    lambda s: (setattr(s, "lead_name", long_lead),
                               settings_pictures(("large", 4, 640, 480))(s)),
                    lambda fx: fx.plain_sources[:5] + [fx.deep_source], long_tmpdir=True))

    inside = b"Inside the save folder\r\nthis source lies in the book's own folder\r\n"
    runs.append(Run("source inside the save folder, --yes",
                    existing={b"inside.txt": inside},
                    include_existing_as_source=b"inside.txt", sources=sample_sources))
    runs.append(Run("source inside the save folder, --no",
                    existing={b"inside.txt": inside}, answer_yes=False,
                    include_existing_as_source=b"inside.txt", sources=sample_sources))

    # a colon in a file name is no separator here: the source still lies in
    # the save folder, so the folder question comes and No declines
    runs.append(Run("source with a colon in its name inside the save folder, --no",
                    existing={b"a:b.txt": inside}, answer_yes=False,
                    include_existing_as_source=b"a:b.txt", sources=plain_sources))

    old_page = b"an older page that must survive a No"
    runs.append(Run("existing page answered No", answer_yes=False,
                    existing={b"MyEBook1.HTM": old_page, b"index.htm": b"<Html><Body bgcolor=\"#000000\">old index"},
                    sources=plain_sources))
    runs.append(Run("existing page and picture answered Yes",
                    existing={b"MyEBook1.HTM": old_page, b"pic.jpg": b"old picture"},
                    options=[b"--picture=" + pictures_option(fx, "a_pic", 1)],
                    configure=settings_pictures(("a_pic", 1, 11, 12)),
                    sources=plain_sources))

    def index_as_page(settings):
        settings.index_file_name = b"MyEBook2.HTM"
    runs.append(Run("index file named like a page, answered No", answer_yes=False,
                    options=["--index-file", "MyEBook2.HTM"], configure=index_as_page,
                    sources=plain_sources))

    runs.append(Run("refused: empty save folder", folder_form="empty", sources=plain_sources))
    runs.append(Run("refused: no sources", omit_sources=True, sources=lambda fx: []))
    return runs


# ---------------------------------------------------------------------------
# Running one option set

MAX_SHOWN_DIFFERENCES = 5


def read_folder(folder: bytes) -> dict:
    """{name: bytes} of a folder's files; sub-folders show as None."""
    found = {}
    for name in os.listdir(folder):
        path = os.path.join(folder, name)
        if os.path.isdir(path):
            found[name] = None
        else:
            with open(path, "rb") as handle:
                found[name] = handle.read()
    return found


def temp_text_path(tmpdir: str) -> str:
    return os.path.join(tmpdir, "scrivlet-%d" % os.getuid(), "TempText.txt")


def run_one(maker: str, fx: Fixture, run: Run, work: str, verbose: bool) -> list:
    """Runs the maker and the model for one option set; returns the problems found."""
    bwork = os.fsencode(work)
    tmpdir = os.path.join(work, "tmp")
    if run.long_tmpdir:
        tmpdir = os.path.join(tmpdir, *["temporary-%02d-%s" % (i, "t" * 30) for i in range(8)])
    os.makedirs(tmpdir)
    base = os.path.join(bwork, b"out")
    if run.folder_form == "nested":
        save = os.path.join(base, b"level one", b"two", b"book")
    else:
        save = os.path.join(base, b"book")
    if run.existing:
        os.makedirs(save)
        for name, data in run.existing.items():
            with open(os.path.join(save, name), "wb") as handle:
                handle.write(data)

    sources = run.sources(fx) if run.sources else all_sources(fx)
    if run.include_existing_as_source:
        sources = [sources[0], os.path.join(save, run.include_existing_as_source)] + sources[1:]

    folder_option = {"plain": save, "nested": save, "trailing": save + b"/", "empty": b""}
    folder_text = folder_option[run.folder_form]

    args = [os.fsencode(maker), b"-o", folder_text, b"--yes" if run.answer_yes else b"--no"]
    if run.quiet:
        args.append(b"-q")
    args += [o if isinstance(o, bytes) else o.encode() for o in run.options]
    cwd = None
    given = sources
    if run.relative:
        cwd = os.path.join(fx.root, b"corpus")
        given = [os.path.relpath(s, cwd) for s in sources]
    if not run.omit_sources:
        args.append(b"--")
        args += given

    env = dict(os.environ)
    env["TMPDIR"] = tmpdir
    try:
        done = subprocess.run(args, cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=300)
    except subprocess.TimeoutExpired:
        return ["  the maker did not finish within 300 s"]

    settings = ref.BookSettings(save_folder=folder_text)
    if run.configure:
        run.configure(settings)
    settings.source_files = list(sources)
    expected = ref.make_book(settings, sources, existing=run.existing,
                             answer_yes=run.answer_yes)

    problems = []
    if done.returncode != expected.status:
        problems.append("  exit status: expected %d, got %d" % (expected.status, done.returncode))

    if expected.files is None:
        if os.path.exists(save):
            problems.append("  the save folder was created by a refused make")
    elif not os.path.isdir(save):
        problems.append("  the save folder %s does not exist" % show_name(save))
    else:
        actual = read_folder(save)
        missing = sorted(set(expected.files) - set(actual))
        extra = sorted(set(actual) - set(expected.files))
        for name in missing:
            problems.append("  missing file: %s" % show_name(name))
        for name in extra:
            problems.append("  unexpected %s: %s" % (
                "folder" if actual[name] is None else "file", show_name(name)))
        differing = []
        for name in sorted(set(expected.files) & set(actual)):
            if actual[name] is None:
                problems.append("  %s is a folder, expected a file" % show_name(name))
            elif actual[name] != expected.files[name]:
                differing.append(name)
        for name in differing[:MAX_SHOWN_DIFFERENCES]:
            problems += describe_difference(show_name(name), expected.files[name], actual[name])
        if len(differing) > MAX_SHOWN_DIFFERENCES:
            problems.append("  ... and %d more files differ: %s" % (
                len(differing) - MAX_SHOWN_DIFFERENCES,
                " ".join(show_name(n) for n in differing[MAX_SHOWN_DIFFERENCES:])))

    temp_path = temp_text_path(tmpdir)
    temp_actual = None
    if os.path.isfile(temp_path):
        with open(temp_path, "rb") as handle:
            temp_actual = handle.read()
    if expected.temp_text is None and temp_actual is not None:
        problems.append("  TempText.txt exists (%d bytes) though no source was made"
                        % len(temp_actual))
    elif expected.temp_text is not None and temp_actual is None:
        problems.append("  TempText.txt is missing")
    elif expected.temp_text != temp_actual:
        problems += describe_difference("TempText.txt", expected.temp_text, temp_actual)

    if problems or verbose:
        shown = [visible(a) if len(a) < 200 else visible(a[:60]) + "..." for a in args[:40]]
        if len(args) > 40:
            shown.append("... (%d arguments)" % len(args))
        details = ["  command: " + " ".join(shown)]
        stderr = done.stderr.decode("latin-1").strip().splitlines()
        if stderr:
            details.append("  maker stderr (last lines):")
            details += ["    " + line for line in stderr[-8:]]
        if problems:
            problems += details
        else:
            print("\n".join(details))
    return problems


def main(argv=None) -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--maker", required=True, help="path of scrivlet-make")
    parser.add_argument("--only", help="run only the option sets whose name holds this text")
    parser.add_argument("--keep", action="store_true", help="keep the work folder")
    parser.add_argument("--list", action="store_true", help="list the option sets and stop")
    parser.add_argument("-v", "--verbose", action="store_true")
    options = parser.parse_args(argv)

    maker = os.path.abspath(options.maker)
    if not options.list and not os.access(maker, os.X_OK):
        print("not an executable: %s" % maker, file=sys.stderr)
        return 2

    work = tempfile.mkdtemp(prefix="scrivlet-differential-")
    try:
        fx = build_fixture(os.path.join(work, "fixture"))
        runs = build_runs(fx)
        if options.list:
            for run in runs:
                print(run.name)
            return 0
        passed = failed = 0
        for number, run in enumerate(runs):
            if options.only and options.only not in run.name:
                continue
            run_folder = os.path.join(work, "run%02d" % number)
            os.makedirs(run_folder)
            problems = run_one(maker, fx, copy.deepcopy(run), run_folder, options.verbose)
            if problems:
                failed += 1
                print("FAIL %s" % run.name)
                print("\n".join(problems))
            else:
                passed += 1
                print("ok   %s" % run.name)
        print("%d passed, %d failed" % (passed, failed))
        return 1 if failed or passed == 0 else 0
    finally:
        if options.keep:
            print("work folder kept: %s" % work, file=sys.stderr)
        else:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

"""Deterministic corpus of source files for the differential run.

`build_corpus()` returns a list of (relative path, bytes) in a fixed order;
the same seed always gives the same bytes. The files are meant to reach
every corner of the normaliser: line-end styles, blank runs, repeated
bytes, NULs, high bytes, every kind of extension, and HTML that is odd in
the ways real pages are odd.
"""

from __future__ import annotations

import os
import random

SEED = 20240611

WORDS = (
    "the of and to in a is that for it as was with be by on not he this are or "
    "his from at which but have an they you were her she there been one all we "
    "their has would when if so no will more what can about out up them some "
    "time could into him only other then its now over new also these two may "
    "first any like our my me well after most way just where before should "
    "through back years much good here down long very how even still old made "
    "river lantern harbour evening carriage window letter garden morning silver "
    "quietly northern weather chapter village whisper meadow ledger captain"
).split()

TITLES = [
    b"Chapter One", b"A Letter from the Harbour", b"  Indented Title",
    b"THE NORTHERN ROAD", b"Notes\tand tabs", b"Caf\xe9 au lait",
    b"Stra\xdfe und Platz", b"<b>Bold title</b>", b"1 < 2 > 0",
    b"Title with &amp; entity",
]


def _sentence(rng: random.Random) -> str:
    count = rng.randint(4, 16)
    words = [rng.choice(WORDS) for _ in range(count)]
    words[0] = words[0].capitalize()
    end = rng.choice([".", ".", ".", "?", "!", ";"])
    return " ".join(words) + end


def _paragraph(rng: random.Random, sentences: int) -> str:
    return " ".join(_sentence(rng) for _ in range(sentences))


def _wrap(text: str, width: int) -> list:
    """Greedy hard wrap at blanks, the way a plain-text editor saves prose."""
    lines, line = [], ""
    for word in text.split(" "):
        if line and len(line) + 1 + len(word) > width:
            lines.append(line)
            line = word
        else:
            line = word if not line else line + " " + word
    if line:
        lines.append(line)
    return lines


def prose(rng: random.Random, paragraphs: int, width: int, title: bytes = None,
          blank_lines: int = 1) -> list:
    """Lines (bytes, no line ends) of a hard-wrapped story."""
    lines = []
    if title is not None:
        lines += [title, b""]
    for p in range(paragraphs):
        for line in _wrap(_paragraph(rng, rng.randint(2, 7)), width):
            lines.append(line.encode("ascii"))
        if p != paragraphs - 1:
            lines += [b""] * blank_lines
    return lines


def join_lines(lines: list, ending: bytes, final: bool = True) -> bytes:
    body = ending.join(lines)
    return body + ending if final and lines else body


def join_mixed(rng: random.Random, lines: list) -> bytes:
    out = bytearray()
    for line in lines:
        out += line + rng.choice([b"\r\n", b"\n", b"\r", b"\r\n", b"\r\r\n", b"\n\r"])
    return bytes(out)


def html_page(title: bytes, body: bytes, head_extra: bytes = b"",
              body_tag: bytes = b"<body>") -> bytes:
    return (b"<html>\r\n<head><title>" + title + b"</title>" + head_extra
            + b"</head>\r\n" + body_tag + b"\r\n" + body + b"\r\n</body></html>\r\n")


def build_corpus(seed: int = SEED) -> list:
    rng = random.Random(seed)
    files = []

    def add(path: str, data: bytes) -> None:
        files.append((path, data))

    # --- plain text: line-end styles ------------------------------------
    for i in range(12):
        width = rng.choice([38, 50, 64, 72, 78])
        lines = prose(rng, rng.randint(2, 6), width, rng.choice(TITLES))
        add("txt/crlf_%02d.txt" % i, join_lines(lines, b"\r\n", final=rng.random() < 0.7))
    for i in range(5):
        lines = prose(rng, rng.randint(2, 4), rng.choice([40, 60, 70]), rng.choice(TITLES))
        add("txt/lf_%02d.txt" % i, join_lines(lines, b"\n"))
    for i in range(4):
        lines = prose(rng, rng.randint(2, 4), rng.choice([40, 60, 70]), rng.choice(TITLES))
        add("txt/cr_%02d.txt" % i, join_lines(lines, b"\r", final=(i % 2 == 0)))
    for i in range(6):
        lines = prose(rng, rng.randint(2, 4), rng.choice([30, 45, 66]), rng.choice(TITLES))
        add("txt/mixed_%02d.txt" % i, join_mixed(rng, lines))

    # --- plain text: blank lines, titles, leading line ends --------------
    for i in range(5):
        lead = rng.choice([b"\r\n", b"\r\n\r\n", b"\n\r\n", b"\r\r\n\n", b"\r\n\r\n\r\n\r\n"])
        lines = prose(rng, 3, 55, rng.choice(TITLES), blank_lines=rng.randint(1, 4))
        add("txt/leading_%02d.txt" % i, lead + join_lines(lines, b"\r\n"))
    add("txt/blank_title.txt", b"      \r\nThe real first line\r\nsecond\r\n")
    add("txt/tab_title.txt", b"\t \t\r\nbody line one\r\nbody two\r\n")
    add("txt/title_only.txt", b"Hello")
    add("txt/title_only_crlf.txt", b"\r\n\r\nHello\r\n")
    add("txt/title_then_body.txt", b"\r\n\r\nTitle\r\nBody")
    add("txt/only_line_ends.txt", b"\r\n\n\r\r\n\r\n")
    add("txt/only_cr.txt", b"\r\r\r")
    add("txt/ends_with_cr.txt", b"Line one\r\nline two is longer\r\nend\r")
    add("txt/realign_example.txt", b"aaaa\r\nbbbb\r\ncc\r\n\r\ndddd\r\n")
    add("txt/title_first_second.txt", b"Title\r\nFirst line\r\nSecond\r\n")
    add("txt/blank_runs.txt", join_lines(
        [b"Many blanks", b"a", b"", b"", b"", b"", b"", b"", b"", b"b",
         b"", b"", b"c", b"ccc", b"", b"dd"], b"\r\n"))
    add("txt/growing_lines.txt", join_lines([b"x" * k for k in range(1, 30)], b"\r\n"))
    add("txt/shrinking_lines.txt", join_lines([b"y" * k for k in range(30, 0, -1)], b"\r\n"))

    # --- plain text: runs of repeated bytes -----------------------------
    add("txt/runs_equals.txt", b"Runs\r\nab======c\r\nab=====c\r\nab=======c\r\nend!!!!!!!")
    add("txt/runs_blanks.txt", b"Indent\r\n      six blanks\r\n     five\r\n" + b" " * 40 + b"x\r\n")
    add("txt/runs_crlf.txt", b"Lines" + b"\r\n" * 9 + b"after" + b"\r\n" * 3 + b"tail")
    add("txt/runs_mixed_case.txt", b"aAaAaA\r\naaaaaa\r\nAAAAAA\r\nabababab")
    add("txt/runs_at_edges.txt", b"######start\r\nmiddle\r\nend~~~~~~~~~~~~")
    add("txt/runs_single.txt", b"abcdefghij")
    for i in range(4):
        parts = []
        for _ in range(rng.randint(10, 30)):
            byte = rng.choice(b" =-*#.\r\nab\xa0\xff")
            parts.append(bytes([byte]) * rng.randint(1, 12))
            parts.append(_sentence(rng).encode("ascii"))
        add("txt/runs_random_%02d.txt" % i, b"Run soup\r\n" + b"".join(parts))

    # --- plain text: NUL and high bytes ---------------------------------
    add("txt/nul_middle.txt", b"Before NUL\r\nkept text\x00dropped text\r\nmore")
    add("txt/nul_first.txt", b"\x00everything after is gone")
    add("txt/nul_after_title.txt", b"Only title\x00\r\nrest")
    high = bytes(range(0x80, 0x100))
    add("txt/high_bytes.txt", b"High \xe9\xe8\xea\r\n" + high + b"\r\n" + high[::-1] + b"\r\n")
    add("txt/high_title.txt", b"\xc3\xa9t\xc3\xa9 \xe2\x80\x94 dash\r\nUTF-8 bytes pass through\r\n")
    add("txt/control_bytes.txt", b"Ctl\x01\x02\r\n\x1b[0m escape\x7f\x0b\x0c\r\n")

    # --- plain text: tags in a .txt stay as they are --------------------
    add("txt/tags_in_text.txt", b"<b>Bold</b> title\r\n<script>alert(1)</script>\r\n<body>x\r\n")

    # --- encodings: marks, <meta> charsets, legacy text -------------------
    story = join_lines(prose(rng, 2, 50, b"Encoded story"), b"\n")
    add("enc/utf8_mark.txt", b"\xef\xbb\xbf" + story)
    add("enc/mark_alone.txt", b"\xef\xbb\xbf")
    add("enc/utf16le_mark.txt", b"\xff\xfe" + "Zw\u00f6lf Boxk\u00e4mpfer\njagen\r\n".encode("utf-16-le"))
    add("enc/utf16be_mark.txt", b"\xfe\xff" + "\u4f60\u597d\n\u4e16\u754c".encode("utf-16-be"))
    add("enc/utf16_odd_bytes.txt", b"\xff\xfe" + "odd".encode("utf-16-le") + b"x")
    add("enc/utf32le_mark.txt", b"\xff\xfe\x00\x00" + "thirty-two \U0001F600".encode("utf-32-le"))
    add("enc/gbk_meta.htm", b"<html><head><meta charset=\"gb2312\"></head><body>\r\n"
        + "\u6211\u4eec\u4eca\u5929\u53bb\u4e0a\u6d77\u3002\n\u660e\u5929\u56de\u5bb6\u3002".encode("gbk")
        + b"</body></html>")
    add("enc/sjis_http_equiv.html", b"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=Shift_JIS\">"
        b"<body>" + "\u3053\u3093\u306b\u3061\u306f\r\n\u4e16\u754c".encode("cp932"))
    add("enc/latin1_meta.htm", b"<meta charset=iso-8859-1><body>Caf\xe9 cr\xe8me \x80 \x81")
    add("enc/unknown_label.htm", b"<meta charset=\"x-unknown\"><body>caf\xc3\xa9")
    add("enc/mark_beats_meta.htm", b"\xef\xbb\xbf<meta charset=gbk><body>\xe4\xbd\xa0\xe5\xa5\xbd")
    add("enc/gbk_plain.txt", ("\u6211\u4eec\u4eca\u5929\u53bb\u4e0a\u6d77\uff0c\u660e\u5929\u56de\u5bb6\u3002\n" * 30).encode("gbk"))
    add("enc/latin1_plain.txt", join_lines([b"Le caf\xe9 est tr\xe8s bon", b"D\xe9j\xe0 vu, \xe0 bient\xf4t",
                                              b"Gar\xe7on, l'addition"], b"\n"))
    add("enc/bad_utf8_middle.txt", b"Caf\xc3\xa9 cr\xc3\xa8me br\xc3\xbbl\xc3\xa9e\n" * 8 + b"\xff\n"
        + b"Caf\xc3\xa9 cr\xc3\xa8me br\xc3\xbbl\xc3\xa9e\n" * 8)
    add("enc/cjk_wrapped.txt", "\u5e8f\u7ae0\n\u6625\u7720\u4e0d\u89c9\u6653\n\u5904\u5904\u95fb\u557c\u9e1f\n"
        "\u3053\u308c\u306f\u65e5\u672c\u8a9e\u306e\n\u6587\u7ae0\u3067\u3059\n".encode("utf-8"))

    # --- files without a name ending --------------------------------------
    add("noext/README", b"Read me first <someone@example.org>\nand then & the rest\nof it\n\n<script>x</script>\n")
    add("noext/TODO", b"todo\r\n- one\r\n- two")
    add("noext/binary", b"\x7fELF\x02\x01\x01\x00\x00\x00\xff\xfe\x80")
    add("noext/changelog.xht", b"no body tag in an .xht file")
    add("noext/log_with_nul", b"A log\r\n" + b"a line of text\r\n" * 12 + b"\x00after the byte 0")
    add("enc/utf16le_no_mark.txt", "Zw\u00f6lf Boxk\u00e4mpfer\njagen Viktor\r\nquer \u00fcber den Sylter Deich".encode("utf-16-le"))
    add("enc/utf16be_no_mark.htm", "<html><p>Big-endian page</p>\n<p>no mark</p></html>".encode("utf-16-be"))
    add("enc/korean_uhc.txt", ("\ud55c\uad6d\uc5b4\ub294 \uc544\ub984\ub2f5\uc2b5\ub2c8\ub2e4. \ub620\ubc29\uac01\ud558\n" * 40).encode("cp949"))
    add("html/no_body_markup.htm", b"<!DOCTYPE html>\n<title>No body tag</title>\n<p>A page &amp; its text</p>\n")
    add("html/no_body_no_markup.html", b"Just words, 1 < 2, in a file named .html\n")

    # --- extensions -------------------------------------------------------
    for ext in [".TXT", ".Txt", ".tXt"]:
        lines = prose(rng, 2, 50, rng.choice(TITLES))
        add("ext/upper%s" % ext, join_lines(lines, b"\r\n"))
    add("ext/.txt", b"Dot file title\r\ntext of a file named only .txt\r\n")
    add("ext/trailing_dot.txt.", b"<body>Trailing dot makes HTML\r\n")
    add("ext/double.txt.htm", b"<BODY>double extension\r\nhtml\r\n")
    add("ext/double.htm.txt", b"<BODY>double extension\r\ntext\r\n")
    add("ext/noext", b"<body>no extension is HTML\r\nline\r\n")
    add("ext/noext_plain", b"Plain words with no extension\r\nare refused\r\n")
    add("ext/notes.doc", b"<body>A doc file is HTML</body>")
    add("ext/notes_plain.doc", b"A doc file without a body tag\r\n")
    add("ext/dir.d/readme", b"<body>the dot in the folder name does not count")
    add("ext/tx.tx", b"Short extension\r\n")
    add("ext/upper.HTM", b"<HTML><BODY>Upper case HTM</BODY></HTML>")
    add("ext/name with blanks.txt", b"Blanks in the name\r\nbody\r\n")
    # the name is written with its one high byte 0xE9 as it stands
    add("ext/caf\xe9.txt", b"High byte in the name\r\nbody\r\n")

    # --- empty and tiny -------------------------------------------------
    add("tiny/empty.txt", b"")
    add("tiny/empty.htm", b"")
    add("tiny/body_exact.htm", b"<body>")
    add("tiny/body_exact_upper.html", b"<BODY>")
    add("tiny/body_exact_mixed.htm", b"<BoDy>")
    add("tiny/six_body_blank.htm", b"<body ")
    add("tiny/six_body_slash.htm", b"<body/")
    add("tiny/six_other.htm", b"abcdef")
    add("tiny/six_head.htm", b"<head>")
    add("tiny/five.htm", b"<body")
    add("tiny/three.htm", b"<b>")
    add("tiny/seven.htm", b"<body>x")
    add("tiny/seven_space.htm", b" <body>")
    add("tiny/body_then_nul.htm", b"<body>\x00<script>gone</script>")
    add("tiny/nul_before_body.htm", b"abc\x00<body>hidden")
    add("tiny/nul_splits_body.htm", b"<html><bo\x00dy>text")
    add("tiny/one_char.txt", b"x")
    add("tiny/one_crlf.txt", b"\r\n")

    # --- HTML: the body-marker gate -------------------------------------
    gate_cases = [
        ("attr", b"<html><body bgcolor=white>Attr body</body></html>"),
        ("attr_upper", b"<HTML><BODY BGCOLOR=\"#FFFFFF\" TEXT=black>\r\nUpper attrs\r\n</BODY>"),
        ("selfclose", b"<html><body/>after self-closing body"),
        ("tab", b"<html><body\tclass=x>tab after body"),
        ("lf", b"<html><body\nclass=x>LF after body"),
        ("cr", b"<html><body\rclass=x>CR after body"),
        ("vt", b"<html><body\x0bclass=x>VT after body"),
        ("ff", b"<html><body\x0cclass=x>FF after body"),
        ("crlf", b"<html><body\r\nclass=x>CRLF after body"),
        ("bodyx", b"<html><bodyx>not a body tag</bodyx>"),
        ("tbody", b"<table><tbody><tr><td>cell</td></tr></tbody></table>"),
        ("body_dash", b"<html><body-x>dash is not a follower"),
        ("at_end", b"<html>text before<body"),
        ("no_body", b"<html><head><title>No body</title></head><p>para</p></html>"),
        ("body_in_text", b"the word body and <bod y> are no marker at all"),
        ("close_only", b"<html>text</body></html>"),
        ("late_body", b"<p>before</p>" + b"x" * 300 + b"<Body>after a long prefix"),
        ("nbsp_body", b"<html><body\xa0class=x>NBSP is not white space"),
        ("second_ok", b"<bodyx>first fails, <body>second passes"),
    ]
    for name, data in gate_cases:
        add("gate/%s.htm" % name, data)

    # --- HTML: style, script, tags --------------------------------------
    strip_cases = [
        ("style_attr", html_page(b"Styled", b"<p>visible</p>",
                                 b"<style type=\"text/css\">p{color:red}</style>")),
        ("style_bare", html_page(b"Bare style", b"<p>text</p>", b"<style>p{color:red}</style>")),
        ("style_upper", html_page(b"Upper STYLE", b"text",
                                  b"<STYLE TYPE=text/css>\r\nH1 {x:y}\r\n</STYLE>")),
        ("stylesheet", b"<BODY><STYLESHEET>sheet rules</STYLESHEET>after sheet"),
        ("stylesheet_unclosed", b"<BODY>keep<STYLESHEET>all of this goes"),
        ("style_unclosed", b"<body>kept part<style type=x>never closed p{}"),
        ("style_short_tail", b"<body>ends with <sty"),
        ("style_attr_word", b"<body>a<style a=style>b</style>c"),
        ("style_twice", b"<body>1<style a>x<style>y</style>2<style b>z</style>3"),
        ("style_in_text", b"<body>styles are fine; <stylus> is a tag"),
        ("script_bare", b"<BODY><script>f(1)</script>x"),
        ("script_attr", b"<BODY><script type=js>f(1)</script>x"),
        ("script_upper", b"<BODY><SCRIPT LANGUAGE=JavaScript>\r\nvar a = 1 < 2;\r\n</SCRIPT>after"),
        ("script_unclosed", b"<body>before<script src=a.js>all gone"),
        ("style_in_script", b"<body><script a><style b></script>keep</style>tail"),
        ("script_in_style", b"<body><style x><script>s</script></style>t<script y>u</script>v"),
        ("noscript", b"<body><noscript>no script</noscript>tail"),
        ("lt_gt", b"<BODY>1 < 2 and 3 > 2"),
        ("lt_gt_zero", b"<body>1 < 2 > 0 done"),
        ("lt_no_gt", b"<BODY>ab<sc"),
        ("gt_alone", b"<body>a > b >> c"),
        ("unclosed_tag", b"<body>text <a href=\"x\" and the rest is gone"),
        ("nested_lt", b"<body>x<<b>>y"),
        ("entities", b"<body>&nbsp;&amp;&lt;b&gt;&#169;"),
        ("comment", b"<body>a<!-- c > d -->e"),
        ("example", b"<html>\r\n<head><title>My page</title></head>\r\n<BODY>\r\nHi\r\n</body></html>"),
    ]
    for name, data in strip_cases:
        add("html/%s.htm" % name, data)

    # --- HTML: real-looking pages ---------------------------------------
    for i in range(14):
        title = rng.choice(TITLES)
        paragraphs = []
        for _ in range(rng.randint(2, 6)):
            lines = _wrap(_paragraph(rng, rng.randint(2, 5)), rng.choice([60, 72, 80]))
            para = b"\r\n".join(l.encode("ascii") for l in lines)
            wrap = rng.choice([(b"<p>", b"</p>"), (b"<P ALIGN=left>", b"</P>"),
                               (b"<div class=\"x\">", b"</div>"), (b"", b"<br>")])
            paragraphs.append(wrap[0] + para + wrap[1])
        body = b"\r\n\r\n".join(paragraphs)
        head_extra = rng.choice([b"", b"<style>body{margin:0}</style>",
                                 b"<STYLE type=\"text/css\">\r\np { x: y }\r\n</STYLE>",
                                 b"<script>var x = 1;</script>",
                                 b"<script language=\"javascript\">if (a < b) c();</script>"])
        body_tag = rng.choice([b"<body>", b"<BODY>", b"<body bgcolor=\"#ffffff\">",
                               b"<Body\r\n text=black>", b"<body/>"])
        data = html_page(title, body, head_extra, body_tag)
        ending = rng.choice(["crlf", "lf", "cr"])
        if ending == "lf":
            data = data.replace(b"\r\n", b"\n")
        elif ending == "cr":
            data = data.replace(b"\r\n", b"\r")
        ext = rng.choice([".htm", ".html", ".HTML", ".xhtml", ""])
        add("pages/page_%02d%s" % (i, ext), data)

    # --- a folder in place of a file is made by the runner; a few big files
    big_lines = prose(rng, 260, 72, b"A Long Story")
    big = join_lines(big_lines, b"\r\n")
    add("big/long_story.txt", big)
    big_html = (b"<html><head><title>Big page</title><style type=text/css>p{}</style></head>"
                b"<body>\r\n" + big.replace(b"\r\n\r\n", b"</p>\r\n<p>") + b"\r\n</body></html>")
    add("big/long_page.html", big_html)
    runs = bytearray(b"Runs galore\r\n")
    while len(runs) < 100_000:
        runs += bytes([rng.choice(b"=- \r\nxyz\xb7")]) * rng.randint(1, 40)
    add("big/long_runs.txt", bytes(runs))
    mixed_big = join_mixed(rng, prose(rng, 200, 64, b"Mixed endings at length"))
    add("big/long_mixed.TXT", mixed_big)

    return files


def write_corpus(root: str, seed: int = SEED) -> list:
    """Writes the corpus under `root`; returns the absolute paths (bytes) in order."""
    paths = []
    for relative, data in build_corpus(seed):
        path = os.path.join(os.fsencode(root), relative.encode("latin-1"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as handle:
            handle.write(data)
        paths.append(path)
    return paths


if __name__ == "__main__":
    corpus = build_corpus()
    total = sum(len(data) for _, data in corpus)
    print("%d files, %d bytes" % (len(corpus), total))

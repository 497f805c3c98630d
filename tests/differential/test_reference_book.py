#!/usr/bin/env python3
"""Checks the Python model of a make against the worked examples of how
Scrivlet behaves, so that a misreading in the model shows up here and not
as a false alarm (or a missed fault) in the differential run.

Expected pages and index pages are written out literally, not rebuilt with
the model's own helpers.
"""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree

import reference_book as ref  # noqa: E402


def settings(**changes):
    book = ref.BookSettings()
    for name, value in changes.items():
        setattr(book, name, value)
    return book


class NormaliseExamples(unittest.TestCase):
    # (case, source name, source bytes, settings changes, accepted, title, text)
    CASES = [
        ("first break goes, the last stays", b"a.txt",
         b"Title\r\nFirst line\r\nSecond\r\n", {}, True, b"Title", b"Title First line Second\r\n"),
        ("empty text file", b"a.txt", b"", {}, True, b"", b""),
        ("title without line end", b"a.txt", b"Hello", {}, True, b"Hello", b"Hello"),
        ("cut leaves nothing", b"a.txt", b"Hello",
         {"cut_title_from_text": True}, True, b"Hello", b""),
        ("cut then realign", b"a.txt", b"\r\n\r\nTitle\r\nBody",
         {"cut_title_from_text": True}, True, b"Title", b"Body"),
        ("blank title is kept whole", b"a.txt", b"   \r\nx\r\n", {}, True, b"   ", b"   x\r\n"),
        ("LF lines are realigned", b"a.TXT", b"one\ntwo\nthree\n", {}, True,
         b"one", b"one two three"),
        ("CR lines become CR LF", b"a.txt", b"one\rtwo", {"no_realign": True}, True,
         b"one", b"one\r\ntwo"),
        ("no realign keeps every break", b"a.txt", b"T\r\nlong line\r\nx\r\n",
         {"no_realign": True}, True, b"T", b"T\r\nlong line\r\nx\r\n"),
        ("six equals go", b"a.txt", b"ab======c",
         {"drop_repeat_runs": True}, True, b"ab======c", b"abc"),
        ("five equals stay", b"a.txt", b"ab=====c",
         {"drop_repeat_runs": True}, True, b"ab=====c", b"ab=====c"),
        ("trailing run of seven", b"a.txt", b"end!!!!!!!",
         {"drop_repeat_runs": True}, True, b"end!!!!!!!", b"end"),
        ("limit 1 empties the text", b"a.txt", b"abc",
         {"drop_repeat_runs": True, "repeat_limit": 1}, True, b"abc", b""),
        ("limit 0 leaves runs", b"a.txt", b"a======",
         {"drop_repeat_runs": True, "repeat_limit": 0}, True, b"a======", b"a======"),
        ("limit without the option", b"a.txt", b"a======", {}, True, b"a======", b"a======"),
        ("three bytes refused", b"page.htm", b"<b>", {}, False, b"", b""),
        ("title element becomes the title", b"p.htm",
         b"<html>\r\n<head><title>My page</title></head>\r\n<BODY>\r\nHi\r\n</body></html>",
         {}, True, b"My page", b"My page\r\nHi"),
        ("exactly <body>", b"p.htm", b"<body>", {}, True, b"", b""),
        ("six bytes, not the marker", b"p.htm", b"<body ", {}, False, b"", b""),
        ("body tag with attributes passes", b"p.htm", b"<body bgcolor=white>x", {}, True, b"x", b"x"),
        ("empty-element body passes", b"p.htm", b"<body/>y", {}, True, b"y", b"y"),
        ("<bodyx> is no marker, nor markup: text", b"p.htm", b"<bodyx>y", {}, True, b"<bodyx>y", b"<bodyx>y"),
        ("a .doc file without body is text", b"notes.doc", b"plain words only", {}, True,
         b"plain words only", b"plain words only"),
        ("a README is text", b"README", b"Read me\nfirst\n", {}, True, b"Read me", b"Read me first\r\n"),
        ("an .xhtml file without body is refused", b"p.xhtml", b"words", {}, False, b"", b""),
        ("binary without ending is refused", b"prog", b"\x7fELF\x00\x01", {}, False, b"", b""),
        ("tags in a .txt stay in its text", b"a.txt", b"<b>x</b>", {}, True, b"<b>x</b>", b"<b>x</b>"),
        ("UTF-16 with its mark", b"a.txt", b"\xff\xfeH\x00i\x00", {}, True, b"Hi", b"Hi"),
        ("UTF-8 mark dropped", b"a.txt", b"\xef\xbb\xbfHi", {}, True, b"Hi", b"Hi"),
        ("meta charset of HTML", b"p.htm", b"<meta charset=gbk><body>\xc4\xe3", {}, True,
         b"\xe4\xbd\xa0", b"\xe4\xbd\xa0"),
        ("meta charset unread in .txt", b"a.txt", b"<meta charset=gbk>ab", {}, True,
         b"<meta charset=gbk>ab", b"<meta charset=gbk>ab"),
        ("Chinese lines join without blank", b"a.txt",
         b"\xe4\xbd\xa0\xe5\xa5\xbd\r\n\xe4\xb8\x96\xe7\x95\x8c", {}, True,
         b"\xe4\xbd\xa0\xe5\xa5\xbd", b"\xe4\xbd\xa0\xe5\xa5\xbd\xe4\xb8\x96\xe7\x95\x8c"),
        ("NUL ends the text", b"a.txt", b"ab\x00cd", {}, True, b"ab", b"ab"),
        ("unreadable source", b"a.txt", None, {}, False, b"", b""),
    ]

    def test_examples(self):
        for case, name, data, changes, accepted, title, text in self.CASES:
            with self.subTest(case):
                result = ref.normalise(settings(**changes), b"/src/" + name, data)
                self.assertEqual(result.accepted, accepted)
                if accepted:
                    self.assertEqual(result.title, title)
                    self.assertEqual(result.text, text)


class StepExamples(unittest.TestCase):
    # (case, function, input, expected)
    CASES = [
        ("realign paragraph", ref.realign,
         b"aaaa\r\nbbbb\r\ncc\r\n\r\ndddd\r\n", b"aaaa bbbb cc\r\n\r\ndddd"),
        ("realign keeps a final lone CR", ref.realign, b"ab\r\ncd\r", b"ab cd\r"),
        ("no blank beside a blank", ref.realign, b"ab \r\ncd", b"ab cd"),
        ("no blank beside kana", ref.realign, b"ab\r\n\xe3\x81\x82", b"ab\xe3\x81\x82"),
        ("line ends made CR LF", ref.crlf_line_ends, b"a\nb\rc\r\nd\n\r", b"a\r\nb\r\nc\r\nd\r\n\r\n"),
        ("Latin-1 label read as windows-1252", lambda data: ref.decode_to_utf8(data, True),
         b"<meta charset=latin1>\x80", b"<meta charset=latin1>\xe2\x82\xac"),
        ("UTF-16 odd byte", lambda data: ref.decode_to_utf8(data, False), b"\xfe\xff\x00h\x00", b"h\xef\xbf\xbd"),
        ("meta beyond 1,024 bytes", lambda data: ref.decode_to_utf8(data, True),
         b" " * 1024 + b"<meta charset=gbk>", b" " * 1024 + b"<meta charset=gbk>"),
        ("script block ends at its closing tag", ref.extract_body_text,
         b"<BODY><script>f(1)</script>x", b"x"),
        ("closing tag in any case, with attributes", ref.extract_body_text,
         b"<BODY><SCRIPT>f(1)</Script >x", b"x"),
        ("script with attributes", ref.extract_body_text,
         b"<BODY><script type=js>f(1)</script>x", b"x"),
        ("tag runs to the first >", ref.extract_body_text, b"<BODY>1 < 2 and 3 > 2", b"1  2"),
        ("< without > drops the rest", ref.extract_body_text, b"<BODY>ab<sc", b"ab"),
        ("bare style tag runs to its closing tag", ref.strip_style_blocks,
         b"<STYLE>p{}</STYLE>x", b"x"),
        ("style with attributes", ref.strip_style_blocks,
         b"a<style type=text/css>p{}</style>b", b"ab"),
        ("stylesheet starts no block", ref.strip_style_blocks,
         b"a<STYLESHEET>s</STYLESHEET>b", b"a<STYLESHEET>s</STYLESHEET>b"),
        ("unclosed style block", ref.strip_style_blocks, b"a<style x>p{}", b"a"),
        ("short tail is ordinary", ref.strip_style_blocks, b"a<styl", b"a<styl"),
        ("a closing tag of another name does not end it", ref.strip_style_blocks,
         b"a<style>p</styles>q</style>b", b"ab"),
        ("body text example", ref.extract_body_text,
         b"<html>\r\n<head><title>My page</title></head>\r\n<BODY>\r\nHi\r\n</body></html>",
         b"\r\nMy page\r\n\r\nHi\r\n"),
        ("text to html", lambda text: ref.text_to_html(text, False), b"a\r\n\r\nb<b>", b"a<br><br>b<b>"),
        ("plain text escaped", lambda text: ref.text_to_html(text, True), b"a<b>&\r\nc", b"a&lt;b&gt;&amp;<br>c"),
        ("lone LF and CR pass", lambda text: ref.text_to_html(text, False), b"a\nb\rc\r", b"a\nb\rc\r"),
        ("HTML block load", ref.load_html_body, b"a\nb\rc\r\nd\r\r\ne\x00f",
         b"a\r\nb\r\nc\r\nd\r\n\r\ne"),
    ]

    def test_examples(self):
        for case, function, given, expected in self.CASES:
            with self.subTest(case):
                self.assertEqual(function(given), expected)

    def test_colours(self):
        for value, text in [(0x008000, b"008000"), (0x00FFFF, b"FFFF00"),
                            (0xFF0000, b"0000FF"), (0x800000, b"000080"),
                            (0xFFFFFF, b"FFFFFF"), (0x0A0B0C, b"0C0B0A")]:
            with self.subTest(value=value):
                self.assertEqual(ref.html_color_hex(value), text)

    def test_picture_lines(self):
        for placement, width, height, line in [
            (4, 120, 80, b'<p><img src="cat.jpg" width="120" Height="80" align="Right"></p>\r\n'),
            (0, -5, 0, b'<p><img src="cat.jpg" width="-5" Height="0" align="Left"></p>\r\n'),
            (5, 1, 2, b'<p><img src="cat.jpg" width="1" Height="2" align="Center"></p>\r\n'),
        ]:
            with self.subTest(placement=placement):
                picture = ref.PictureInclude(b"/pics/cat.jpg", placement, width, height)
                self.assertEqual(ref.picture_line(picture), line)


class PageAndIndex(unittest.TestCase):
    def test_default_page(self):
        page = ref.render(settings(), b"Hello\r\nWorld", b"T", True)
        self.assertEqual(page, (
            b'<Html>\r\n<Head>\r\n<meta charset="utf-8">\r\n<Title>\r\nT</Title>\r\n</Head>\r\n'
            b'<Body bgcolor="#008000">\n<Div align="center">\r\n<div align="center">\r\n'
            b'<p>&nbsp;</p>'
            b'<p Align="center"><Font face="System" size="5" color="#FFFF00">T</font></p>\r\n'
            b'</div>\r\n<div align="Left">\r\n<font face="System" size="3" Color="#FFFFFF">'
            b'Hello<br>World</font><div align="center"></div></div>\r\n</Body>\r\n</Html>'))

    def test_blocks_and_pictures_placement(self):
        book = settings(
            html_includes=[ref.HtmlInclude(b"b", b"[bottom]", ref.HTML_BOTTOM),
                           ref.HtmlInclude(b"t", b"[top]", ref.HTML_TOP)],
            picture_includes=[ref.PictureInclude(b"/p/x.gif", 5, 1, 2),
                              ref.PictureInclude(b"/p/y.gif", 1, 3, 4)])
        page = ref.render(book, b"", b"", True)
        self.assertIn(b'<div align="center">\r\n[top]<p><img src="y.gif" width="3" Height="4"'
                      b' align="Right"></p>\r\n<p>&nbsp;</p>', page)
        # an empty title still writes its paragraph
        self.assertIn(b'color="#FFFF00"></font></p>\r\n', page)
        self.assertTrue(page.endswith(
            b'</font>[bottom]<div align="center"><p><img src="x.gif" width="1" Height="2"'
            b' align="Center"></p>\r\n</div></div>\r\n</Body>\r\n</Html>'))

    def test_default_index_page(self):
        with tempfile.TemporaryDirectory() as folder:
            source = os.path.join(folder.encode(), b"a.txt")
            empty = os.path.join(folder.encode(), b"b.txt")
            with open(source, "wb") as handle:
                handle.write(b"First\r\n")
            open(empty, "wb").close()
            result = ref.make_book(settings(save_folder=b"/out"), [source, empty])
        self.assertEqual(result.status, ref.EXIT_OK)
        self.assertEqual(result.save_folder, b"/out/")
        self.assertEqual(sorted(result.files), [b"MyEBook0.HTM", b"MyEBook1.HTM", b"index.htm"])
        self.assertEqual(result.files[b"index.htm"], (
            b'<Html><meta charset="utf-8"><Body bgcolor="#008000">\r\n<div align="center">'
            b'<Font face="System" Size="5" Color="#FFFF00">My  First Ebook</Font>\r\n'
            b'</Div><Div align="Left">'
            b'<a href=MyEBook0.HTM><Font face="System" Size="3" Color="FFFFFF">First'
            b'</Font></a><br><p>'
            b'<a href=MyEBook1.HTM><Font face="System" Size="3" Color="FFFFFF">MyEBook1'
            b'</Font></a><br><p>'
            b'</div></body></html>'))
        self.assertEqual(result.temp_text, b"")


class MakeExamples(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name.encode()

    def tearDown(self):
        self.folder.cleanup()

    def put(self, name, data):
        path = os.path.join(self.root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as handle:
            handle.write(data)
        return path

    def test_refusals(self):
        source = self.put(b"a.txt", b"x")
        for case, folder, sources in [("no folder, no sources", b"", []),
                                      ("no folder", b"", [source]),
                                      ("no sources", b"/out", [])]:
            with self.subTest(case):
                result = ref.make_book(settings(save_folder=folder), sources)
                self.assertEqual(result.status, ref.EXIT_REFUSED)
                self.assertIsNone(result.files)
                self.assertIsNone(result.temp_text)

    def test_plain_text_title_escaped_in_page_and_index(self):
        source = self.put(b"notes", b"<me@example.org>\nhi")
        result = ref.make_book(settings(save_folder=b"/out"), [source])
        self.assertIn(b'color="#FFFF00">&lt;me@example.org&gt;</font>', result.files[b"MyEBook0.HTM"])
        self.assertIn(b'Color="#FFFFFF">&lt;me@example.org&gt; hi</font>', result.files[b"MyEBook0.HTM"])
        self.assertIn(b">&lt;me@example.org&gt;</Font></a>", result.files[b"index.htm"])
        self.assertEqual(result.temp_text, b"<me@example.org> hi")

    def test_refused_source_uses_no_number(self):
        sources = [self.put(b"a.htm", b"<b>"), self.put(b"b.txt", b"B"),
                   os.path.join(self.root, b"gone.txt"), self.put(b"c.txt", b"C")]
        result = ref.make_book(settings(save_folder=b"/out", lead_name=b""), sources)
        self.assertEqual(result.status, ref.EXIT_PROBLEMS)
        self.assertEqual(sorted(result.files), [b"0.HTM", b"1.HTM", b"index.htm"])
        self.assertIn(b">B</Font>", result.files[b"index.htm"])
        self.assertEqual(result.temp_text, b"C")

    def test_pictures(self):
        first = self.put(b"a/pic.jpg", b"GIF89a first")
        second = self.put(b"b/pic.jpg", b"GIF89a second")
        book = settings(save_folder=b"/out/", picture_includes=[
            ref.PictureInclude(first), ref.PictureInclude(second),
            ref.PictureInclude(os.path.join(self.root, b"none.png")),
            ref.PictureInclude(self.put(b"text.png", b"no picture"))])
        result = ref.make_book(book, [self.put(b"s.txt", b"S")])
        self.assertEqual(result.files[b"pic.jpg"], b"GIF89a second")
        self.assertNotIn(b"none.png", result.files)
        self.assertNotIn(b"text.png", result.files)
        self.assertEqual(result.status, ref.EXIT_PROBLEMS)

    def test_index_page(self):
        source = self.put(b"s.txt", b"S")
        for case, earlier, answer, status, index in [
            ("ours is replaced", b'<Html><Body bgcolor="#000000">old', False, ref.EXIT_OK, None),
            ("ours with a charset line", b'<Html><meta charset="utf-8">\r\n<Body bgcolor="#0">', False, ref.EXIT_OK, None),
            ("someone else's on No", b"<html><head>notes", False, ref.EXIT_DECLINED, b"<html><head>notes"),
            ("someone else's on Yes", b"<html><head>notes", True, ref.EXIT_OK, None),
        ]:
            with self.subTest(case):
                result = ref.make_book(settings(save_folder=b"/out/"), [source],
                                       existing={b"index.htm": earlier}, answer_yes=answer)
                self.assertEqual(result.status, status)
                if index is None:
                    self.assertTrue(result.files[b"index.htm"].endswith(ref.INDEX_TAIL))
                else:
                    self.assertEqual(result.files[b"index.htm"], index)
        for case, existing in [("none was there", {}), ("one was there", {b"index.htm": b"<Html><Body bgcolor=\"#0\">"})]:
            with self.subTest("no page made, " + case):
                result = ref.make_book(settings(save_folder=b"/out/"), [os.path.join(self.root, b"gone.txt")],
                                       existing=existing)
                self.assertEqual(result.status, ref.EXIT_PROBLEMS)
                self.assertEqual(result.files, existing)

    def test_questions(self):
        save = os.path.join(self.root, b"out")
        inside = os.path.join(save, b"in.txt")
        outside = self.put(b"o.txt", b"O")
        existing = {b"in.txt": b"I", b"MyEBook0.HTM": b"old"}
        for case, answer, status, pages in [
            ("Yes to both questions", True, ref.EXIT_OK, [b"MyEBook0.HTM", b"MyEBook1.HTM"]),
            ("No declines at the folder question", False, ref.EXIT_DECLINED, [b"MyEBook0.HTM"]),
        ]:
            with self.subTest(case):
                result = ref.make_book(settings(save_folder=save), [outside, inside],
                                       existing=existing, answer_yes=answer,
                                       read=lambda p: {inside: b"I", outside: b"O"}.get(p))
                self.assertEqual(result.status, status)
                self.assertEqual(sorted(n for n in result.files if n.endswith(b".HTM")), pages)
        result = ref.make_book(settings(save_folder=save), [outside, outside],
                               existing={b"MyEBook0.HTM": b"old"}, answer_yes=False)
        self.assertEqual(result.files[b"MyEBook0.HTM"], b"old")
        self.assertIsNone(result.temp_text)


if __name__ == "__main__":
    unittest.main()

"""Plain Python model of a Scrivlet make: what every file of the save folder
must hold, byte for byte, after `scrivlet-make` has run.

Written for clarity, not speed: every step of the text normaliser is its own
function on bytes, the page and the index page are built piece by piece in
the order they are written, and `make_book` walks the make in its order
(checks, folder, pictures, index head, sources, index tail).

All text here is `bytes`; paths too (os.fsencode), so that names holding
high bytes survive unchanged.
"""

from __future__ import annotations

import os
from dataclasses import dataclass, field
from typing import Callable, Optional

CR = 0x0D
LF = 0x0A
NUL = 0x00

# Exit statuses of the maker.
EXIT_OK = 0          # finished, nothing went wrong
EXIT_PROBLEMS = 1    # finished, but a source was refused or a picture unreadable; or no page made
EXIT_REFUSED = 2     # usage error, or no save folder / no sources
EXIT_DECLINED = 3    # declined at the folder or index question, or cancelled


# ---------------------------------------------------------------------------
# Book settings

@dataclass
class FontChoice:
    face_name: bytes
    size: int
    color: int


# Picture placements, by number; the number's value carries top/bottom and
# the horizontal alignment.
PLACEMENT_NAMES = ["TopLeft", "TopRight", "TopCenter",
                   "BottomLeft", "BottomRight", "BottomCenter"]

HTML_TOP = 0
HTML_BOTTOM = 1


@dataclass
class PictureInclude:
    path: bytes
    placement: int = 0
    width: int = 0
    height: int = 0


@dataclass
class HtmlInclude:
    title: bytes
    body: bytes
    placement: int = HTML_TOP


@dataclass
class BookSettings:
    save_folder: bytes = b""
    lead_name: bytes = b"MyEBook"
    source_files: list = field(default_factory=list)
    back_color: int = 0x008000
    text_font: FontChoice = field(
        default_factory=lambda: FontChoice(b"System", 3, 0xFFFFFF))
    title_font: FontChoice = field(
        default_factory=lambda: FontChoice(b"System", 5, 0x00FFFF))
    index_file_name: bytes = b"index.htm"
    index_title: bytes = b"My  First Ebook"
    picture_includes: list = field(default_factory=list)
    html_includes: list = field(default_factory=list)
    no_realign: bool = False
    cut_title_from_text: bool = False
    drop_repeat_runs: bool = False
    repeat_limit: int = 6


# ---------------------------------------------------------------------------
# Small byte helpers

def upper_ascii(text: bytes) -> bytes:
    """Raises a-z to A-Z; every other byte stays as it is."""
    return bytes(b - 32 if 0x61 <= b <= 0x7A else b for b in text)


def equals_ignoring_case(a: bytes, b: bytes) -> bool:
    return len(a) == len(b) and upper_ascii(a) == upper_ascii(b)


def decimal_text(value: int) -> bytes:
    """A signed integer in decimal: leading '-' when negative, no leading zeros."""
    return str(int(value)).encode("ascii")


def file_name_of(path: bytes) -> bytes:
    """The text after the last '/', or the whole path when it has none."""
    cut = path.rfind(b"/")
    return path[cut + 1:]


def folder_part_of(path: bytes) -> bytes:
    """The path up to and including its last '/'; empty when it has none."""
    cut = path.rfind(b"/")
    return path[:cut + 1]


def extension_of(path: bytes) -> bytes:
    """From the last '.' of the path's last component on, the dot included;
    empty when that component has no dot."""
    name = file_name_of(path)
    dot = name.rfind(b".")
    if dot < 0:
        return b""
    return name[dot:]


# ---------------------------------------------------------------------------
# Text normaliser: each step is a function on bytes

def text_before_nul(data: bytes) -> bytes:
    """The source text: every byte before the first byte 0."""
    cut = data.find(b"\x00")
    return data if cut < 0 else data[:cut]


def is_plain_text_path(path: bytes) -> bool:
    """A '.txt' extension in any letter case makes plain text; anything else HTML."""
    return equals_ignoring_case(extension_of(path), b".TXT")


BODY_MARKER = b"<BODY>"
# Bytes that may follow "<BODY" in a long text for the gate to pass: the
# end of the tag, an empty-element slash, or ASCII white space
# (blank, TAB, LF, VT, FF, CR).
BODY_MARKER_FOLLOWERS = b">/ \t\n\x0b\x0c\r"


def has_body_marker(upper_text: bytes, marker: bytes = BODY_MARKER) -> bool:
    """The gate an HTML source passes; given the text already upper-cased.

    Shorter than the marker: refused. Exactly its length: must be the marker.
    Longer: must hold "<BODY" followed by '>', '/' or white space somewhere.
    """
    if len(upper_text) < len(marker):
        return False
    if len(upper_text) == len(marker):
        return upper_text == marker
    stem = marker[:-1]  # "<BODY"
    start = 0
    while True:
        at = upper_text.find(stem, start)
        if at < 0:
            return False
        after = at + len(stem)
        if after < len(upper_text) and upper_text[after] in BODY_MARKER_FOLLOWERS:
            return True
        start = at + 1


def _strip_named_blocks(text: bytes, word: bytes) -> bytes:
    """Drops every block that starts at '<' + word and ends at the first '>'
    whose len(word) preceding bytes are the word, both regardless of case.
    A block with no such '>' runs to the end of the text."""
    word_upper = upper_ascii(word)
    n = len(word)
    out = bytearray()
    i = 0
    while i < len(text):
        byte = text[i]
        starts_block = (byte == ord("<")
                        and i + n < len(text)
                        and upper_ascii(text[i + 1:i + 1 + n]) == word_upper)
        if not starts_block:
            out.append(byte)
            i += 1
            continue
        end = None
        j = i + 1
        while j < len(text):
            if (text[j] == ord(">") and j - n >= 0
                    and upper_ascii(text[j - n:j]) == word_upper):
                end = j
                break
            j += 1
        if end is None:
            break  # the block runs to the end of the text
        i = end + 1
    return bytes(out)


def strip_style_blocks(text: bytes) -> bytes:
    return _strip_named_blocks(text, b"STYLE")


def strip_script_blocks(text: bytes) -> bytes:
    return _strip_named_blocks(text, b"SCRIPT")


def strip_tags(text: bytes) -> bytes:
    """Drops every '<' up to and including the first '>' after it; a '<'
    with no '>' after it drops the rest of the text."""
    out = bytearray()
    i = 0
    while i < len(text):
        if text[i] == ord("<"):
            close = text.find(b">", i + 1)
            if close < 0:
                break
            i = close + 1
            continue
        out.append(text[i])
        i += 1
    return bytes(out)


def extract_body_text(html: bytes) -> bytes:
    return strip_tags(strip_script_blocks(strip_style_blocks(html)))


def extract_title(text: bytes, cut: bool) -> tuple:
    """The first line after any leading CR and LF bytes, up to the next CR
    or LF; nothing trimmed. With `cut` the title's bytes leave the text where
    they stand. Returns (title, text)."""
    start = 0
    while start < len(text) and text[start] in (CR, LF):
        start += 1
    end = start
    while end < len(text) and text[end] not in (CR, LF):
        end += 1
    title = text[start:end]
    if cut:
        return title, text[:start] + text[end:]
    return title, text


def realign(text: bytes) -> bytes:
    """Joins hard-wrapped lines: a CR LF stays only after a line shorter
    than the one before it (lengths as they stood in the input). A lone CR
    or LF is an ordinary byte."""
    out = bytearray()
    current = 0
    previous = 0
    i = 0
    while i < len(text):
        if text[i] == CR and i + 1 < len(text) and text[i + 1] == LF:
            if current < previous:
                out += b"\r\n"
            previous = current
            current = 0
            i += 2
            continue
        out.append(text[i])
        current += 1
        i += 1
    return bytes(out)


def suppress_repeat_runs(text: bytes, limit: int) -> bytes:
    """Drops every run of one byte value whose length reaches the limit."""
    out = bytearray()
    i = 0
    while i < len(text):
        j = i
        while j < len(text) and text[j] == text[i]:
            j += 1
        if j - i < limit:
            out += text[i:j]
        i = j
    return bytes(out)


@dataclass
class NormaliseResult:
    accepted: bool
    title: bytes = b""
    text: bytes = b""


def normalise(settings: BookSettings, source_path: bytes,
              source_data: Optional[bytes]) -> NormaliseResult:
    """The whole text normaliser for one source. `source_data` is the file's
    bytes, or None when it could not be read (missing, a folder, ...), which
    is refused like a source the gate turns away."""
    if source_data is None:
        return NormaliseResult(False)
    text = text_before_nul(source_data)
    if not is_plain_text_path(source_path):
        if not has_body_marker(upper_ascii(text)):
            return NormaliseResult(False)
        text = extract_body_text(text)
    title, text = extract_title(text, settings.cut_title_from_text)
    if not settings.no_realign:
        text = realign(text)
    if settings.drop_repeat_runs and settings.repeat_limit > 0:
        text = suppress_repeat_runs(text, settings.repeat_limit)
    return NormaliseResult(True, title, text)


# ---------------------------------------------------------------------------
# Page renderer

def html_color_hex(color: int) -> bytes:
    """Six upper-case hex digits red, green, blue; red is the value's lowest byte."""
    red = color & 0xFF
    green = (color >> 8) & 0xFF
    blue = (color >> 16) & 0xFF
    return ("%02X%02X%02X" % (red, green, blue)).encode("ascii")


ALIGNMENTS = [b"Left\">", b"Right\">", b"Center\">"]


def picture_line(picture: PictureInclude) -> bytes:
    return (b"<p><img src=\"" + file_name_of(picture.path)
            + b"\" width=\"" + decimal_text(picture.width)
            + b"\" Height=\"" + decimal_text(picture.height)
            + b"\" align=\"" + ALIGNMENTS[picture.placement % 3]
            + b"</p>\r\n")


def is_top_picture(picture: PictureInclude) -> bool:
    return picture.placement < 3


def text_to_html(text: bytes) -> bytes:
    """Every CR LF pair becomes "<br>"; every other byte passes unchanged."""
    out = bytearray()
    i = 0
    while i < len(text):
        if text[i] == CR and i + 1 < len(text) and text[i + 1] == LF:
            out += b"<br>"
            i += 2
        else:
            out.append(text[i])
            i += 1
    return bytes(out)


def render(settings: BookSettings, normalised_text: Optional[bytes],
           page_title: bytes) -> bytes:
    """The page file for a normalised text (None: unreadable, empty text section)."""
    top_pictures = b"".join(picture_line(p) for p in settings.picture_includes
                            if is_top_picture(p))
    bottom_pictures = b"".join(picture_line(p) for p in settings.picture_includes
                               if not is_top_picture(p))
    top_blocks = b"".join(h.body for h in settings.html_includes
                          if h.placement == HTML_TOP)
    bottom_blocks = b"".join(h.body for h in settings.html_includes
                             if h.placement == HTML_BOTTOM)
    title_font = settings.title_font
    text_font = settings.text_font
    sections = [
        b"<Html>\r\n<Head>\r\n<Title>\r\n",
        b"</Title>\r\n</Head>\r\n",
        b"<Body bgcolor=\"#" + html_color_hex(settings.back_color)
        + b"\">\n<Div align=\"center\">\r\n<div align=\"center\">\r\n",
        top_blocks,
        top_pictures,
        b"<p>&nbsp;</p>",
        b"<p Align=\"center\"><Font face=\"" + title_font.face_name
        + b"\" size=\"" + decimal_text(title_font.size)
        + b"\" color=\"#" + html_color_hex(title_font.color) + b"\">"
        + page_title + b"</font></p>\r\n",
        b"</div>\r\n<div align=\"Left\">\r\n<font face=\"" + text_font.face_name
        + b"\" size=\"" + decimal_text(text_font.size)
        + b"\" Color=\"#" + html_color_hex(text_font.color) + b"\">",
        text_to_html(normalised_text if normalised_text is not None else b""),
        b"</font>",
        bottom_blocks,
        b"<div align=\"center\">",
        bottom_pictures,
        b"</div>",
        b"</div>\r\n</Body>\r\n</Html>",
    ]
    return b"".join(sections)


# ---------------------------------------------------------------------------
# Index page

def index_head(settings: BookSettings) -> bytes:
    font = settings.title_font
    return (b"<Html><Body bgcolor=\"#" + html_color_hex(settings.back_color)
            + b"\">\r\n<div align=\"center\">"
            + b"<Font face=\"" + font.face_name
            + b"\" Size=\"" + decimal_text(font.size)
            + b"\" Color=\"#" + html_color_hex(font.color)
            + b"\">" + settings.index_title
            + b"</Font>\r\n</Div><Div align=\"Left\">")


def index_entry(settings: BookSettings, page_number: int, entry_title: bytes) -> bytes:
    """One link; the text colour is written without '#', unlike the head."""
    font = settings.text_font
    return (b"<a href=" + settings.lead_name + decimal_text(page_number) + b".HTM>"
            + b"<Font face=\"" + font.face_name
            + b"\" Size=\"" + decimal_text(font.size)
            + b"\" Color=\"" + html_color_hex(font.color)
            + b"\">" + entry_title
            + b"</Font></a><br><p>")


INDEX_TAIL = b"</div></body></html>"


# ---------------------------------------------------------------------------
# The make

def read_whole_file(path: bytes) -> Optional[bytes]:
    """A file's bytes, or None for a folder or anything that cannot be read."""
    if os.path.isdir(path):
        return None
    try:
        with open(path, "rb") as handle:
            return handle.read()
    except OSError:
        return None


# How the pictures that the model takes begin: GIF, PNG, JPEG and BMP.
PICTURE_SIGNATURES = (b"GIF87a", b"GIF89a", b"\x89PNG\r\n\x1a\n", b"\xff\xd8\xff", b"BM")


def is_picture(data: bytes) -> bool:
    """Whether the bytes begin as a picture does (the maker reads the whole header)."""
    return any(data.startswith(signature) for signature in PICTURE_SIGNATURES)


def begins_as_index_page(data: bytes) -> bool:
    """Whether a file begins as the maker's index pages begin, charset line or not."""
    upper = upper_ascii(data)
    if not upper.startswith(b"<HTML>"):
        return False
    rest = upper[len(b"<HTML>"):]
    charset = b'<META CHARSET="UTF-8">'
    if rest.startswith(charset):
        rest = rest[len(charset):].lstrip(b"\r\n \t")
    return rest.startswith(b'<BODY BGCOLOR="#')


@dataclass
class MakeResult:
    status: int
    # Files of the save folder after the make, {file name: bytes}; None when
    # the make never reached the folder (refused before step 3).
    files: Optional[dict]
    # Content of TempText.txt afterwards; None when no source was made.
    temp_text: Optional[bytes]
    save_folder: bytes = b""
    made_pages: int = 0


def make_book(settings: BookSettings, sources: list,
              existing: Optional[dict] = None,
              answer_yes: bool = True,
              read: Callable[[bytes], Optional[bytes]] = read_whole_file) -> MakeResult:
    """Runs one make in the model.

    `sources` are absolute source paths (bytes), in list order; `existing`
    holds the files already in the save folder; `answer_yes` answers every
    question (folder question and overwrite question) with Yes or No.
    """
    files = dict(existing or {})
    if settings.save_folder == b"":
        return MakeResult(EXIT_REFUSED, None, None)
    if not sources:
        return MakeResult(EXIT_REFUSED, None, None)

    folder = settings.save_folder
    if not folder.endswith(b"/"):
        folder += b"/"
    settings.save_folder = folder

    # One question at most when a source already lies in the save folder.
    if any(folder_part_of(s) == folder for s in sources) and not answer_yes:
        return MakeResult(EXIT_DECLINED, files, None, folder)
    # An index page there that the maker did not make is replaced only on a Yes.
    index_name = settings.index_file_name
    earlier_index = files.get(index_name)
    if earlier_index is not None and not begins_as_index_page(earlier_index) and not answer_yes:
        return MakeResult(EXIT_DECLINED, files, None, folder)

    problems = False

    # Pictures are read whole before their copy is made; the later of two
    # with one file name wins; one that cannot be read as a picture leaves nothing.
    for picture in settings.picture_includes:
        data = read(picture.path)
        if data is None or not is_picture(data):
            problems = True
            continue
        files[file_name_of(picture.path)] = data

    index = bytearray(index_head(settings))
    files[index_name] = b""  # the index file exists from here on

    page_title = b""
    temp_text = None
    page_number = 0
    for source in sources:
        page_name = settings.lead_name + decimal_text(page_number) + b".HTM"
        if page_name in files and not answer_yes:
            # skipped at the user's own No: no page, no entry, the number
            # stays; that is the user's choice, not a problem of the make
            continue
        result = normalise(settings, source, read(source))
        if not result.accepted:
            problems = True
            continue  # refused sources are skipped the same way
        page_title = result.title
        temp_text = result.text
        files[page_name] = render(settings, result.text, page_title)
        if page_title == b"":
            page_title = settings.lead_name + decimal_text(page_number)
        index += index_entry(settings, page_number, page_title)
        page_number += 1

    if page_number == 0:
        # An index of no page is not written: an earlier one stays, none is made.
        if earlier_index is None:
            del files[index_name]
        else:
            files[index_name] = earlier_index
        return MakeResult(EXIT_PROBLEMS, files, temp_text, folder, 0)
    index += INDEX_TAIL
    files[index_name] = bytes(index)
    return MakeResult(EXIT_PROBLEMS if problems else EXIT_OK, files, temp_text,
                      folder, page_number)


# ---------------------------------------------------------------------------
# Reading an HTML block file the way the HTML dialog loads one

def load_html_body(data: bytes) -> bytes:
    """Bytes up to the first NUL, with CR LF, lone CR and lone LF all made CR LF."""
    text = text_before_nul(data)
    out = bytearray()
    i = 0
    while i < len(text):
        byte = text[i]
        if byte == CR:
            out += b"\r\n"
            i += 2 if i + 1 < len(text) and text[i + 1] == LF else 1
        elif byte == LF:
            out += b"\r\n"
            i += 1
        else:
            out.append(byte)
            i += 1
    return bytes(out)

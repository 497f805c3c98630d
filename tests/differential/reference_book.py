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


# ---------------------------------------------------------------------------
# Decoding: every source and HTML block file becomes UTF-8 first.
#
# The model shares only the charset detector (uchardet, through ctypes) with
# the maker; the label table, the byte-order marks, the <meta> scan, the UTF-8
# check and the decoders (Python's own codecs, not iconv) are its own.

# The WHATWG Encoding Standard's labels, by the encoding they name.
WHATWG_LABELS = {
    "utf-8": "unicode-1-1-utf-8 unicode11utf8 unicode20utf8 utf-8 utf8 x-unicode20utf8",
    "ibm866": "866 cp866 csibm866 ibm866",
    "iso-8859-2": "csisolatin2 iso-8859-2 iso-ir-101 iso8859-2 iso88592 iso_8859-2 iso_8859-2:1987 l2 latin2",
    "iso-8859-3": "csisolatin3 iso-8859-3 iso-ir-109 iso8859-3 iso88593 iso_8859-3 iso_8859-3:1988 l3 latin3",
    "iso-8859-4": "csisolatin4 iso-8859-4 iso-ir-110 iso8859-4 iso88594 iso_8859-4 iso_8859-4:1988 l4 latin4",
    "iso-8859-5": "csisolatincyrillic cyrillic iso-8859-5 iso-ir-144 iso8859-5 iso88595 iso_8859-5 iso_8859-5:1988",
    "iso-8859-6": "arabic asmo-708 csiso88596e csiso88596i csisolatinarabic ecma-114 iso-8859-6 iso-8859-6-e "
                  "iso-8859-6-i iso-ir-127 iso8859-6 iso88596 iso_8859-6 iso_8859-6:1987",
    "iso-8859-7": "csisolatingreek ecma-118 elot_928 greek greek8 iso-8859-7 iso-ir-126 iso8859-7 iso88597 "
                  "iso_8859-7 iso_8859-7:1987 sun_eu_greek",
    "iso-8859-8": "csiso88598e csisolatinhebrew hebrew iso-8859-8 iso-8859-8-e iso-ir-138 iso8859-8 iso88598 "
                  "iso_8859-8 iso_8859-8:1988 visual",
    "iso-8859-8-i": "csiso88598i iso-8859-8-i logical",
    "iso-8859-10": "csisolatin6 iso-8859-10 iso-ir-157 iso8859-10 iso885910 l6 latin6",
    "iso-8859-13": "iso-8859-13 iso8859-13 iso885913",
    "iso-8859-14": "iso-8859-14 iso8859-14 iso885914",
    "iso-8859-15": "csisolatin9 iso-8859-15 iso8859-15 iso885915 iso_8859-15 l9",
    "iso-8859-16": "iso-8859-16",
    "koi8-r": "cskoi8r koi koi8 koi8-r koi8_r",
    "koi8-u": "koi8-ru koi8-u",
    "macintosh": "csmacintosh mac macintosh x-mac-roman",
    "windows-874": "dos-874 iso-8859-11 iso8859-11 iso885911 tis-620 windows-874",
    "windows-1250": "cp1250 windows-1250 x-cp1250",
    "windows-1251": "cp1251 windows-1251 x-cp1251",
    "windows-1252": "ansi_x3.4-1968 ascii cp1252 cp819 csisolatin1 ibm819 iso-8859-1 iso-ir-100 iso8859-1 "
                    "iso88591 iso_8859-1 iso_8859-1:1987 l1 latin1 us-ascii windows-1252 x-cp1252",
    "windows-1253": "cp1253 windows-1253 x-cp1253",
    "windows-1254": "cp1254 csisolatin5 iso-8859-9 iso-ir-148 iso8859-9 iso88599 iso_8859-9 iso_8859-9:1989 "
                    "l5 latin5 windows-1254 x-cp1254",
    "windows-1255": "cp1255 windows-1255 x-cp1255",
    "windows-1256": "cp1256 windows-1256 x-cp1256",
    "windows-1257": "cp1257 windows-1257 x-cp1257",
    "windows-1258": "cp1258 windows-1258 x-cp1258",
    "x-mac-cyrillic": "x-mac-cyrillic x-mac-ukrainian",
    "gbk": "chinese csgb2312 csiso58gb231280 gb2312 gb_2312 gb_2312-80 gbk iso-ir-58 x-gbk",
    "gb18030": "gb18030",
    "big5": "big5 big5-hkscs cn-big5 csbig5 x-x-big5",
    "euc-jp": "cseucpkdfmtjapanese euc-jp x-euc-jp",
    "iso-2022-jp": "csiso2022jp iso-2022-jp",
    "shift_jis": "csshiftjis ms932 ms_kanji shift-jis shift_jis sjis windows-31j x-sjis",
    "euc-kr": "cseuckr csksc56011987 euc-kr iso-ir-149 korean ks_c_5601-1987 ks_c_5601-1989 ksc5601 ksc_5601 "
              "windows-949",
    "replacement": "csiso2022kr hz-gb-2312 iso-2022-cn iso-2022-cn-ext iso-2022-kr replacement",
    "utf-16be": "unicodefffe utf-16be",
    "utf-16le": "csunicode iso-10646-ucs-2 ucs-2 unicode unicodefeff utf-16 utf-16le",
    "x-user-defined": "x-user-defined",
}
ENCODING_OF_LABEL = {label: name for name, labels in WHATWG_LABELS.items() for label in labels.split()}

# Python's codec for each encoding the maker decodes; the supersets the
# maker reads legacy labels as (GBK as GB18030, Shift_JIS as windows-31j,
# EUC-KR as windows-949, Big5 as Big5-HKSCS).
PYTHON_CODECS = {
    "ibm866": "cp866", "iso-8859-8-i": "iso8859_8", "koi8-r": "koi8_r", "koi8-u": "koi8_u",
    "macintosh": "mac_roman", "windows-874": "cp874", "x-mac-cyrillic": "mac_cyrillic",
    "gbk": "gb18030", "gb18030": "gb18030", "big5": "big5hkscs", "euc-jp": "euc_jp",
    "iso-2022-jp": "iso2022_jp", "shift_jis": "cp932", "euc-kr": "cp949",
    "utf-16le": "utf-16-le", "utf-16be": "utf-16-be", "utf-32le": "utf-32-le", "utf-32be": "utf-32-be",
}
for _n in range(2, 17):
    PYTHON_CODECS["iso-8859-%d" % _n] = "iso8859_%d" % _n
for _n in range(1250, 1259):
    PYTHON_CODECS["windows-%d" % _n] = "cp%d" % _n

BYTE_ORDER_MARKS = [  # in the order they are tried
    (b"\xef\xbb\xbf", "utf-8"), (b"\xff\xfe\x00\x00", "utf-32le"), (b"\x00\x00\xfe\xff", "utf-32be"),
    (b"\xff\xfe", "utf-16le"), (b"\xfe\xff", "utf-16be"),
]

ASCII_WHITE_SPACE = b" \t\n\x0c\r"


def encoding_of_label(label: bytes) -> Optional[str]:
    """The WHATWG encoding a label names (white space around it and letter case
    ignored), or None."""
    try:
        text = label.strip(ASCII_WHITE_SPACE).decode("ascii").lower()
    except UnicodeDecodeError:
        return None
    return ENCODING_OF_LABEL.get(text)


def meta_charset_label(head: bytes) -> Optional[bytes]:
    """The label of the first charset= in a <meta tag of `head` that names
    an encoding: quoted up to its quote, or unquoted up to a blank, ';', a
    quote, '>' or '/'."""
    lower = head.lower()
    at = lower.find(b"<meta")
    while at >= 0:
        end = lower.find(b">", at)
        tag = head[at:end if end >= 0 else len(head)]
        tag_lower = tag.lower()
        c = tag_lower.find(b"charset")
        while c >= 0:
            i = c + len(b"charset")
            while i < len(tag) and tag[i] in ASCII_WHITE_SPACE:
                i += 1
            if i < len(tag) and tag[i:i + 1] == b"=":
                i += 1
                while i < len(tag) and tag[i] in ASCII_WHITE_SPACE:
                    i += 1
                value = None
                if i < len(tag) and tag[i:i + 1] in (b'"', b"'"):
                    close = tag.find(tag[i:i + 1], i + 1)
                    if close >= 0:
                        value = tag[i + 1:close]
                else:
                    j = i
                    while j < len(tag) and tag[j:j + 1] not in (b" ", b"\t", b"\n", b"\x0c", b"\r", b";", b'"',
                                                                 b"'", b">", b"/"):
                        j += 1
                    value = tag[i:j]
                if value is not None and encoding_of_label(value) is not None:
                    return value
            c = tag_lower.find(b"charset", c + 1)
        at = lower.find(b"<meta", at + 1)
    return None


# The detector sees the file from its start until 1 MiB past its first byte
# above 0x7F, given in steps of 64 KiB from the start of the file.
DETECTION_WINDOW = 1 << 20
DETECTOR_STEP = 1 << 16


def detection_stretch(data: bytes) -> bytes:
    first_high = next((i for i, byte in enumerate(data) if byte >= 0x80), len(data))
    return data[:first_high + DETECTION_WINDOW]


def detected_label(data: bytes) -> bytes:
    """What uchardet names for the file's detection stretch; empty when it names nothing."""
    data = detection_stretch(data)
    import ctypes
    import ctypes.util
    library = ctypes.CDLL(ctypes.util.find_library("uchardet") or "libuchardet.so.0")
    library.uchardet_new.restype = ctypes.c_void_p
    library.uchardet_get_charset.restype = ctypes.c_char_p
    library.uchardet_get_charset.argtypes = [ctypes.c_void_p]
    library.uchardet_handle_data.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_size_t]
    library.uchardet_data_end.argtypes = [ctypes.c_void_p]
    library.uchardet_delete.argtypes = [ctypes.c_void_p]
    detector = library.uchardet_new()
    try:
        for at in range(0, len(data), DETECTOR_STEP):
            step = data[at:at + DETECTOR_STEP]
            if library.uchardet_handle_data(detector, step, len(step)) != 0:
                return b""
        library.uchardet_data_end(detector)
        return library.uchardet_get_charset(detector) or b""
    finally:
        library.uchardet_delete(detector)


def is_valid_utf8(data: bytes) -> bool:
    try:
        data.decode("utf-8", "strict")
    except UnicodeDecodeError:
        return False
    return True  # Python's UTF-8 refuses surrogates and overlong forms, as the maker does


def decode_as(data: bytes, encoding: str) -> bytes:
    """`data` decoded from `encoding` into UTF-8, each undecodable sequence as U+FFFD."""
    if encoding == "replacement":
        return "\ufffd".encode("utf-8") if data else b""
    if encoding == "utf-8":
        return data.decode("utf-8", "replace").encode("utf-8")
    return data.decode(PYTHON_CODECS.get(encoding, "cp1252"), "replace").encode("utf-8")


# What each name uchardet gives stands for (Python's codecs read them below;
# EUC-TW, VISCII and ISO-2022-CN have none there and are not in the corpus).
DETECTOR_NAMES = {
    "ASCII": "windows-1252", "UTF-8": "utf-8", "UTF-16": "utf-16le", "UTF-32": "utf-32le", "BIG5": "big5",
    "EUC-JP": "euc-jp", "EUC-KR": "euc-kr", "UHC": "euc-kr", "GB18030": "gb18030", "HZ-GB-2312": "hz",
    "IBM852": "ibm852", "IBM855": "ibm855", "IBM866": "ibm866", "ISO-2022-JP": "iso-2022-jp",
    "ISO-2022-KR": "iso-2022-kr", "ISO-8859-1": "windows-1252", "ISO-8859-9": "windows-1254",
    "ISO-8859-11": "windows-874", "TIS-620": "windows-874", "KOI8-R": "koi8-r",
    "MAC-CENTRALEUROPE": "x-mac-ce", "MAC-CYRILLIC": "x-mac-cyrillic", "SHIFT_JIS": "shift_jis",
}
for _n in (2, 3, 4, 5, 6, 7, 8, 10, 13, 15, 16):
    DETECTOR_NAMES["ISO-8859-%d" % _n] = "iso-8859-%d" % _n
for _n in (1250, 1251, 1252, 1253, 1255, 1256, 1257, 1258):
    DETECTOR_NAMES["WINDOWS-%d" % _n] = "windows-%d" % _n
PYTHON_CODECS.update({"hz": "hz", "ibm852": "cp852", "ibm855": "cp855", "iso-2022-kr": "iso2022_kr",
                      "x-mac-ce": "mac_latin2"})

TEXT_BYTES = set(b"\t\n\x0c\r") | set(range(0x20, 0x7F)) | set(range(0xA0, 0x100))


def utf16_without_mark(data: bytes) -> Optional[str]:
    """UTF-16 told by its zero bytes in the first 4,096 bytes: in two pairs or
    more and at least half of them (or one in eight, and sixteen pairs at
    least) one half is 0, the same half, and the other half holds a text byte in nine of ten
    of them; in no more than one in sixteen are both halves 0."""
    head = data[:4096]
    pairs = [head[i:i + 2] for i in range(0, len(head) - 1, 2)]
    for zero_at, encoding in ((1, "utf-16le"), (0, "utf-16be")):
        zero_halves = [pair for pair in pairs if pair[zero_at] == 0]
        both = sum(1 for pair in zero_halves if pair[1 - zero_at] == 0)
        text = sum(1 for pair in zero_halves if pair[1 - zero_at] in TEXT_BYTES)
        many = len(zero_halves) >= 2 and (2 * len(zero_halves) >= len(pairs)
                                          or (len(zero_halves) >= 16 and 8 * len(zero_halves) >= len(pairs)))
        if pairs and many and 16 * both <= len(zero_halves) and 10 * text >= 9 * len(zero_halves):
            return encoding
    return None


def encoding_and_start(data: bytes, read_meta: bool) -> tuple:
    """The encoding a file is read from, and where its text starts: a
    byte-order mark; UTF-16 by its zero bytes; a known <meta> charset in the
    first 1,024 bytes (when `read_meta`); UTF-8 as it is; the detector's
    guess; windows-1252."""
    for mark, encoding in BYTE_ORDER_MARKS:
        if data.startswith(mark):
            return encoding, len(mark)
    utf16 = utf16_without_mark(data)
    if utf16 is not None:
        return utf16, 0
    encoding = None
    if read_meta:
        label = meta_charset_label(data[:1024])
        if label is not None:
            encoding = encoding_of_label(label)
    if encoding is None:
        if is_valid_utf8(data):
            return "utf-8", 0
        encoding = DETECTOR_NAMES.get(detected_label(data).decode("ascii", "replace"))
    if encoding in ("utf-16le", "utf-16be"):
        encoding = "utf-8"
    elif encoding is None or encoding == "x-user-defined":
        encoding = "windows-1252"
    return encoding, 0


def decode_to_utf8(data: bytes, read_meta: bool) -> bytes:
    encoding, start = encoding_and_start(data, read_meta)
    return decode_as(data[start:], encoding)


def first_nul_in_file(data: bytes, read_meta: bool) -> Optional[int]:
    """Where the first character 0 of the text lies in the file: a zero code
    unit of UTF-16 or UTF-32, a byte 0 otherwise."""
    encoding, start = encoding_and_start(data, read_meta)
    unit = 2 if encoding.startswith("utf-16") else 4 if encoding.startswith("utf-32") else 1
    for at in range(start, len(data) - unit + 1, unit):
        if data[at:at + unit] == bytes(unit):
            return at
    return None


def crlf_line_ends(text: bytes) -> bytes:
    """Every lone LF and every lone CR made CR LF."""
    return text.replace(b"\r\n", b"\n").replace(b"\r", b"\n").replace(b"\n", b"\r\n")


HTML_ENDINGS = (b".HTM", b".HTML", b".XHTML", b".XHT", b".SHTML")


def is_html_named_path(path: bytes) -> bool:
    return upper_ascii(extension_of(path)) in HTML_ENDINGS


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


def _is_tag_named(text: bytes, at: int, word_upper: bytes) -> bool:
    """The tag name `word_upper` at `at`, in any letter case, with no ASCII
    letter after it."""
    after = at + len(word_upper)
    return (upper_ascii(text[at:after]) == word_upper
            and (after >= len(text) or not (65 <= text[after] <= 90 or 97 <= text[after] <= 122)))


def _strip_named_blocks(text: bytes, word: bytes) -> bytes:
    """Drops every block from a start tag '<' + word (no letter after the
    name) through the '>' of the next closing tag '</' + word (likewise),
    regardless of case. A block with no closing tag, or a closing tag with
    no '>', runs to the end of the text."""
    word_upper = upper_ascii(word)
    out = bytearray()
    i = 0
    while i < len(text):
        if not (text[i] == ord("<") and _is_tag_named(text, i + 1, word_upper)):
            out.append(text[i])
            i += 1
            continue
        end = len(text)
        j = text.find(b"</", i + 1)
        while j >= 0:
            if _is_tag_named(text, j + 2, word_upper):
                greater = text.find(b">", j + 2 + len(word))
                end = len(text) if greater < 0 else greater + 1
                break
            j = text.find(b"</", j + 1)
        i = end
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


# Scripts written without spaces between words: a dropped break beside one of
# their characters leaves no blank.
NO_BLANK_RANGES = [(0x2E80, 0x2FDF), (0x3000, 0x303F), (0x3040, 0x30FF), (0x3100, 0x312F),
                   (0x3190, 0x31FF), (0x3400, 0x4DBF), (0x4E00, 0x9FFF), (0xF900, 0xFAFF),
                   (0xFE30, 0xFE4F), (0xFF00, 0xFFEF), (0x20000, 0x3FFFF)]


def joins_without_blank(character: Optional[str]) -> bool:
    if character is None or character in " \t\r\n":
        return True
    code = ord(character)
    return any(low <= code <= high for low, high in NO_BLANK_RANGES)


def realign(text: bytes) -> bytes:
    """Joins hard-wrapped lines: a CR LF stays only after a line shorter
    than the one before it (byte lengths as they stood in the input). A
    dropped CR LF becomes one blank unless the character before or after it
    is missing, white space or of a script written without spaces. A lone CR
    or LF is an ordinary byte."""
    lines = text.split(b"\r\n")
    out = bytearray()
    previous = 0
    for i, line in enumerate(lines):
        out += line
        if i == len(lines) - 1:
            break
        if len(line) < previous:
            out += b"\r\n"
        else:
            here = line.decode("utf-8", "replace")
            following = lines[i + 1].decode("utf-8", "replace")
            before = here[-1] if here else None
            after = following[0] if following else None
            if not joins_without_blank(before) and not joins_without_blank(after):
                out += b" "
        previous = len(line)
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
    plain_text: bool = True
    not_text: bool = False  # refused as a binary file, not for a missing body tag
    cut_at: Optional[int] = None  # where in the file a byte 0 ended the text


# The start tags that make a text without a body tag a page: every element of
# HTML and the old ones that pages still hold.
HTML_ELEMENTS = set(b"""A ABBR ACRONYM ADDRESS APPLET AREA ARTICLE ASIDE AUDIO B BASE BASEFONT BDI BDO BIG
    BLOCKQUOTE BODY BR BUTTON CANVAS CAPTION CENTER CITE CODE COL COLGROUP DATA DATALIST DD DEL DETAILS
    DFN DIALOG DIR DIV DL DT EM EMBED FIELDSET FIGCAPTION FIGURE FONT FOOTER FORM FRAME FRAMESET H1 H2
    H3 H4 H5 H6 HEAD HEADER HGROUP HR HTML I IFRAME IMG INPUT INS KBD LABEL LEGEND LI LINK MAIN MAP MARK
    MARQUEE MENU META METER NAV NOBR NOFRAMES NOSCRIPT OBJECT OL OPTGROUP OPTION OUTPUT P PARAM PICTURE
    PRE PROGRESS Q RP RT RUBY S SAMP SCRIPT SEARCH SECTION SELECT SLOT SMALL SOURCE SPAN STRIKE STRONG
    STYLE SUB SUMMARY SUP SVG TABLE TBODY TD TEMPLATE TEXTAREA TFOOT TH THEAD TIME TITLE TR TRACK TT U
    UL VAR VIDEO""".split())


def holds_html_markup(text: bytes) -> bool:
    """"<!DOCTYPE HTML", or "<" and a known element's name followed by '>',
    '/' or white space, in any letter case."""
    upper = upper_ascii(text)
    if b"<!DOCTYPE HTML" in upper:
        return True
    at = upper.find(b"<")
    while at >= 0:
        end = at + 1
        while end < len(upper) and (chr(upper[end]).isalnum() and upper[end] < 0x80):
            end += 1
        if end < len(upper) and upper[end] in BODY_MARKER_FOLLOWERS and upper[at + 1:end] in HTML_ELEMENTS:
            return True
        at = upper.find(b"<", at + 1)
    return False


def mostly_text(text: bytes) -> bool:
    """No more than one byte in a hundred a control byte other than tab, line
    feed, vertical tab, form feed, carriage return and escape."""
    control = sum(1 for byte in text if (byte < 0x20 and byte not in b"\t\n\x0b\x0c\r\x1b") or byte == 0x7F)
    return 100 * control <= len(text)


def normalise(settings: BookSettings, source_path: bytes,
              source_data: Optional[bytes]) -> NormaliseResult:
    """The whole text normaliser for one source. `source_data` is the file's
    bytes, or None when it could not be read (missing, a folder, ...), which
    is refused like a source the gate turns away."""
    if source_data is None:
        return NormaliseResult(False)
    named_text = is_plain_text_path(source_path)
    decoded = decode_to_utf8(source_data, read_meta=not named_text)
    text = crlf_line_ends(text_before_nul(decoded))
    cut_at = first_nul_in_file(source_data, read_meta=not named_text) if b"\x00" in decoded else None
    plain_text = named_text
    if not named_text:
        if has_body_marker(upper_ascii(text)):
            text = extract_body_text(text)
        elif is_html_named_path(source_path):
            if len(text) <= len(BODY_MARKER):
                return NormaliseResult(False)
            plain_text = not holds_html_markup(text)
            if not plain_text:
                text = extract_body_text(text)
        elif b"\x00" in decoded and not mostly_text(crlf_line_ends(decoded)):
            return NormaliseResult(False, not_text=True)
        else:
            plain_text = True
    title, text = extract_title(text, settings.cut_title_from_text)
    if not settings.no_realign:
        text = realign(text)
    if settings.drop_repeat_runs and settings.repeat_limit > 0:
        text = suppress_repeat_runs(text, settings.repeat_limit)
    return NormaliseResult(True, title, text, plain_text, cut_at=cut_at)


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


def escaped(text: bytes) -> bytes:
    """Plain text as HTML shows it: "&", "<" and ">" as entities."""
    return text.replace(b"&", b"&amp;").replace(b"<", b"&lt;").replace(b">", b"&gt;")


def text_to_html(text: bytes, plain_text: bool) -> bytes:
    """Every CR LF pair becomes "<br>"; the text of a plain-text source is
    escaped first; every other byte passes unchanged."""
    if plain_text:
        text = escaped(text)
    return b"<br>".join(text.split(b"\r\n"))


def render(settings: BookSettings, normalised_text: Optional[bytes],
           page_title: bytes, plain_text: bool) -> bytes:
    """The page file for a normalised text (None: unreadable, empty text
    section); `page_title` goes in as it is, already escaped where due."""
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
        b"<Html>\r\n<Head>\r\n<meta charset=\"utf-8\">\r\n<Title>\r\n",
        page_title,  # the page's title, as the heading below and the index entry show it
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
        text_to_html(normalised_text if normalised_text is not None else b"", plain_text),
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
    return (b"<Html><meta charset=\"utf-8\"><Body bgcolor=\"#" + html_color_hex(settings.back_color)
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
    # An option text that is not UTF-8 is a usage error, found before anything else.
    option_texts = [settings.lead_name, settings.index_title,
                    settings.text_font.face_name, settings.title_font.face_name]
    if not all(is_valid_utf8(text) for text in option_texts):
        return MakeResult(EXIT_REFUSED, None, None)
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
        if result.cut_at is not None:
            problems = True  # the text after a byte 0 was left out, and the make says so
        page_title = escaped(result.title) if result.plain_text else result.title
        temp_text = result.text
        files[page_name] = render(settings, result.text, page_title, result.plain_text)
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
    """Decoded as a source not named .txt is, up to the first NUL, with CR LF,
    lone CR and lone LF all made CR LF."""
    return crlf_line_ends(text_before_nul(decode_to_utf8(data, read_meta=True)))

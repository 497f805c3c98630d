// The texts of --help and --version, declared in CommandLine.h beside the options they describe.
#include "cli/CommandLine.h"

#ifndef SCRIVLET_VERSION
#define SCRIVLET_VERSION "unknown"
#endif

namespace scrivlet {

// Gives one complete line with its line end, so the caller can print it as it is. It depends on
// nothing but the macro, so it can be called before any settings or project have been read.
std::string versionText()
{
    // The three adjacent literals are joined by the compiler into one before the string is made.
    // With the fallback the result is "scrivlet-make (Scrivlet) unknown" and a line end. This
    // works only while the macro expands to a literal: a variable or a function call in its place
    // would need the + operator.
    return "scrivlet-make (Scrivlet) " SCRIVLET_VERSION "\n";
}

// The text is fixed and not built from the option table, so the two must be kept in step by hand:
// a new option, a changed letter or a new limit in CommandLine.cpp does not show up here by
// itself. The same holds for the rules it states, such as the size of 1 to 7 that parseFont
// enforces, the split at the last two commas, and --picture and --html adding where the other
// options replace.
std::string helpText()
{
    // A raw string, so line ends, quotes and backslashes appear just as typed, including the
    // backslashes that continue the example command. It ends at the first closing parenthesis
    // directly followed by a double quote, so that pair must not occur inside the text. The usage
    // line starts right after the opening parenthesis to avoid an empty first line. The colour
    // numbers follow the rule given near the end, red in the lowest byte: 32768 is 128 times 256,
    // a middle green, and 65535 is full red and full green, which is yellow.
    return R"(Usage: scrivlet-make [OPTION]... SOURCE...
  or:  scrivlet-make --project=FILE [OPTION]... [SOURCE]...
Make an HTML e-book from text and HTML files: one page for each SOURCE, in the
order given, an index page that links them, and copies of the added pictures,
all written into the save folder; and, with --epub, the same book as an EPUB 3.
A SOURCE whose name ends in .txt is plain text; any other is read as HTML when
it holds a <body> tag, and as plain text when it holds none, unless its name
ends in .htm, .html, .xhtml, .xht or .shtml or it holds a byte 0. Sources and
HTML blocks may be UTF-8, UTF-16 or UTF-32 with a byte-order mark, name their
charset in a <meta> tag, or be in a legacy charset (Latin-1, GBK, Shift_JIS,
...) that is then guessed; every page is written in UTF-8. Line ends may be LF, CR LF or CR.

Project:
      --project=FILE           start from the settings of the book project FILE
                                 (saved by the desktop program or by
                                 --save-project); every other option overrides
                                 it, --picture and --html add to its lists, and
                                 SOURCEs given replace its list of sources
      --save-project=FILE      save the settings of this command as a book
                                 project in FILE; nothing is made unless this
                                 command names SOURCEs and --output or --epub

Book:
  -o, --output=DIR             save folder; created when missing
      --lead-name=TEXT         first part of the pages' file names
                                 (default MyEBook: MyEBook0.HTM, MyEBook1.HTM ...)
      --index-file=NAME        file name of the index page (default index.htm)
                               Both name files in the save folder itself: they
                                 must not hold "/" nor be "." or "..".
      --index-title=TEXT       title on the index page (default "My  First Ebook")

EPUB:
      --epub=FILE              also write the book as an EPUB 3 into FILE; without
                                 --output only the EPUB is written
      --language=TAG           the EPUB's language, such as en or pt-BR (default
                                 from the locale, else en)
      --author=TEXT            the EPUB's author (default none)
      --cover=PICTURE          a picture for the EPUB's cover (default none)

Style:
      --back-color=COLOR       background of every page (default 32768, green)
      --text-font=FACE,SIZE,COLOR
                               font of the text (default System,3,16777215)
      --title-font=FACE,SIZE,COLOR
                               font of the titles (default System,5,65535)

Added to every page:
      --picture=PATH[,PLACEMENT[,WIDTH,HEIGHT]]
                               a picture, copied into the save folder; PLACEMENT
                                 is 0 to 5 or TopLeft, TopRight, TopCenter,
                                 BottomLeft, BottomRight, BottomCenter (default
                                 TopLeft); WIDTH and HEIGHT default to the
                                 picture's own size; a file that cannot be read
                                 as a picture (JPEG, PNG, GIF, BMP ...) is refused;
                                 in an EPUB, pictures other than JPEG, PNG, GIF
                                 and SVG are made PNG
      --html=FILE[,top|bottom] the HTML block in FILE, at the top (default) or
                                 the bottom; its title is the file's name

Clean-up:
      --no-realign             keep hard-wrapped lines as they are
      --cut-title              take the title line out of the page's text
      --drop-repeats=N         drop every run of N or more of one repeated byte

Questions and output:
  -y, --yes                    answer Yes to every question
  -n, --no                     answer No to every question
  -q, --quiet                  show no progress and no closing message
  -h, --help                   display this help and exit
  -V, --version                output version information and exit

COLOR is a decimal colour value as the desktop program shows it, red in the
lowest byte (255 is red, 16711680 blue), or #RRGGBB. FACE is split from SIZE
and COLOR at the last two commas; SIZE is an HTML font size, 1 to 7. Options
may be repeated; the last one counts, except --picture and --html, which add.

Without --yes or --no the questions are asked on the terminal: y for Yes, n for
No, c for Cancel. The question whether to overwrite a page also takes a for Yes
to all (every later page too) and s for No to all (skip every source whose page
is there already). When standard input is not a terminal, the first question
stops the make.

An existing index page that this program did not make is replaced only after a
question. Cancel, or Ctrl+C during the make, stops it after the page in hand:
an index page that was there stays as it was; otherwise the new one lists the
pages made so far. A second Ctrl+C ends the program at once.

When the book is made, its index page's path is printed, and its EPUB's (not
with --quiet). An EPUB is written beside FILE and put in its place only when
whole: a stop or a failure leaves what was at FILE as it was.

Exit status:
 0  the book was made
 1  the book was made, but not every file went into it (a source or picture
    that could not be read, an HTML source without a <body> tag, a file that
    could not be written), or no page was made at all; each is listed on
    standard error; or the project of --save-project could not be saved
 2  wrong usage: no save folder or no SOURCE, a lead name or index file name
    that is no file name, a picture that cannot be read, a project that cannot
    be read
 3  the make was declined or cancelled at a question, or stopped by Ctrl+C

Examples:
  scrivlet-make -o book chapter1.txt chapter2.htm
  scrivlet-make -y -o ~/books/trip --index-title "Our Trip" \
      --picture ~/pictures/map.jpg,TopCenter,320,200 --html footer.htb,bottom \
      day*.txt
  scrivlet-make --project trip.scrivlet --index-title "Our Trip, again"
  scrivlet-make -o book --back-color '#000080' --save-project book.scrivlet
)";
}

} // namespace scrivlet

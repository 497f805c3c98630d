#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Sources that look like what people make books from, for the benchmarks and the corpus writer.
// The same size and seed always give the same bytes, so runs can be compared.
namespace scrivlet {

constexpr std::size_t kilobyte = 1024;
constexpr std::size_t megabyte = 1024 * kilobyte;

/**
 * The kinds of source a book is made from: English prose and HTML in UTF-8 (ASCII), legacy-encoded
 * prose, the prose with LF line ends, and UTF-8 prose one paragraph a line with LF or CR LF ends.
 */
enum class SampleKind { Prose, Html, Windows1252Prose, GbkProse, ProseLf, ParagraphsLf, ParagraphsCrLf, Windows1252Html };

/**
 * Gives English-like prose of at least 'size' bytes: a title line, then paragraphs hard-wrapped
 * at 70 bytes with CR LF line ends and separated by one empty line. Holds no byte 0.
 */
std::string makeProseSource(std::size_t size, std::uint32_t seed = 1);

/**
 * Gives an HTML page of at least 'size' bytes: a head with a title, a style and a script block,
 * and a body of hard-wrapped paragraphs with inline tags, attributes, entities and the odd
 * script block. Holds no byte 0.
 */
std::string makeHtmlSource(std::size_t size, std::uint32_t seed = 1);

/**
 * Gives makeProseSource() in windows-1252 with accented words among the English ones (about one
 * byte in forty above 127), as a Latin-1 text from an old machine: not UTF-8, so the charset
 * detector reads it.
 */
std::string makeWindows1252ProseSource(std::size_t size, std::uint32_t seed = 1);

/** Gives makeHtmlSource() with the accented words of makeWindows1252ProseSource(), as its <meta> charset says. */
std::string makeWindows1252HtmlSource(std::size_t size, std::uint32_t seed = 1);

/** Gives Chinese prose in GBK of at least 'size' bytes, hard-wrapped at 70 bytes with CR LF line ends. */
std::string makeGbkProseSource(std::size_t size, std::uint32_t seed = 1);

/**
 * Gives prose as makeProseSource() does, but with each paragraph on one long line (as an editor that
 * wraps lines only on the screen saves it), an empty line between paragraphs, every line ended by
 * 'lineEnd', and words of French and German in UTF-8 among the English ones (about one byte in forty
 * above 127).
 */
std::string makeParagraphSource(std::size_t size, std::uint32_t seed, std::string_view lineEnd);

/** Gives the sample source of 'kind'. */
std::string makeSampleSource(SampleKind kind, std::size_t size, std::uint32_t seed = 1);

/** Gives the sample of 'kind' and 'size' with seed 1, made once per process and kept. */
const std::string& cachedSampleSource(SampleKind kind, std::size_t size);

} // namespace scrivlet

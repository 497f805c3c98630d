#include "project/ProjectNesting.h"

#include <vector>

namespace scrivlet {

namespace {

bool isBareKeyByte(char c)
{
    // Bytes of other characters are taken too: only the reader decides what a key may hold.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
        || static_cast<unsigned char>(c) >= 0x80;
}

bool endsScalar(char c)
{
    return c == ',' || c == ']' || c == '}' || c == '#' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Reads a project's text once, keeping the depth of the place it is at. The depth of a value is
// the number of keys on its way from the top (a table header's and the key's own, dotted parts
// each counting one) plus the arrays around it; a header of an array of tables counts one more.
class NestingScanner {
public:
    explicit NestingScanner(std::string_view text) : m_text(text) { }

    std::optional<TextPlace> scan();

private:
    // An array or inline table open at the place read.
    struct Open {
        bool inlineTable;
        int depth; // an array's: that of its values; an inline table's: the one its keys start from
    };

    enum class Next { LineStart, Key, Value, AfterValue };

    bool atEnd() const { return m_at >= m_text.size(); }
    char peek(std::size_t ahead = 0) const { return m_at + ahead < m_text.size() ? m_text[m_at + ahead] : '\0'; }
    bool inArray() const { return !m_open.empty() && !m_open.back().inlineTable; }
    void advance(std::size_t count = 1);
    void skipBlanks();
    void skipBlanksLinesAndComments();
    void skipRestOfLine();
    void skipString();
    bool beyondLimit(int depth, TextPlace place);
    std::optional<int> key(int depth);

    void atLineStart();
    void atKey();
    void atValue();
    void afterValue();

    std::string_view m_text;
    std::size_t m_at = 0;
    TextPlace m_place;
    std::optional<TextPlace> m_tooDeep;
    std::vector<Open> m_open;
    Next m_next = Next::LineStart;
    int m_tableDepth = 0; // the depth of the last table header
    int m_keyBase = 0;    // the depth the next key starts from
    int m_valueDepth = 0; // the depth of the next value
};

void NestingScanner::advance(std::size_t count)
{
    for (; count > 0 && !atEnd(); --count) {
        const char c = m_text[m_at++];
        if (c == '\n') {
            ++m_place.line;
            m_place.column = 1;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++m_place.column;
        }
    }
}

void NestingScanner::skipBlanks()
{
    while (peek() == ' ' || peek() == '\t')
        advance();
}

// Between an array's values line breaks and comments may stand as well.
void NestingScanner::skipBlanksLinesAndComments()
{
    for (;;) {
        skipBlanks();
        if (peek() == '#')
            skipRestOfLine();
        else if (peek() == '\r' || peek() == '\n')
            advance();
        else
            return;
    }
}

void NestingScanner::skipRestOfLine()
{
    while (!atEnd() && peek() != '\n')
        advance();
}

// At a quote: steps over the whole string, over many lines for one in three quotes.
void NestingScanner::skipString()
{
    const char quote = peek();
    const bool multiLine = peek(1) == quote && peek(2) == quote;
    advance(multiLine ? 3 : 1);
    while (!atEnd()) {
        const char c = peek();
        if (c == '\\' && quote == '"') {
            advance(2);
        } else if (c == '\n' && !multiLine) {
            return; // not closed on its line: the reader refuses it
        } else if (c == quote && (!multiLine || (peek(1) == quote && peek(2) == quote))) {
            advance(multiLine ? 3 : 1);
            while (multiLine && peek() == quote) // the text may end in up to two quotes of its own
                advance();
            return;
        } else {
            advance();
        }
    }
}

bool NestingScanner::beyondLimit(int depth, TextPlace place)
{
    if (depth > projectNestingLimit && !m_tooDeep)
        m_tooDeep = place;
    return m_tooDeep.has_value();
}

// Reads a key, dotted or not, whose first part lies at 'depth' + 1; gives the depth of its last
// part, or nothing where no key stands or it reaches too deep.
std::optional<int> NestingScanner::key(int depth)
{
    for (;;) {
        skipBlanks();
        const TextPlace part = m_place;
        if (peek() == '"' || peek() == '\'') {
            skipString();
        } else if (isBareKeyByte(peek())) {
            while (isBareKeyByte(peek()))
                advance();
        } else {
            return std::nullopt;
        }
        if (beyondLimit(++depth, part))
            return std::nullopt;
        skipBlanks();
        if (peek() != '.')
            return depth;
        advance();
    }
}

void NestingScanner::atLineStart()
{
    skipBlanks();
    if (peek() == '[') {
        const bool arrayOfTables = peek(1) == '[';
        advance(arrayOfTables ? 2 : 1);
        m_tableDepth = key(arrayOfTables ? 1 : 0).value_or(0);
        skipRestOfLine();
    } else if (peek() == '#') {
        skipRestOfLine();
    } else if (peek() == '\r' || peek() == '\n') {
        advance();
    } else {
        m_keyBase = m_tableDepth;
        m_next = Next::Key;
    }
}

void NestingScanner::atKey()
{
    skipBlanks();
    if (!m_open.empty() && peek() == '}') { // an empty inline table
        advance();
        m_open.pop_back();
        m_next = Next::AfterValue;
        return;
    }
    const std::optional<int> depth = key(m_keyBase);
    if (!depth || peek() != '=') { // no key and value: the reader refuses the text here
        m_next = Next::AfterValue;
        return;
    }
    advance();
    m_valueDepth = *depth;
    m_next = Next::Value;
}

void NestingScanner::atValue()
{
    if (inArray())
        skipBlanksLinesAndComments();
    else
        skipBlanks();
    const char c = peek();
    if (c == '[') {
        if (beyondLimit(m_valueDepth + 1, m_place))
            return;
        advance();
        m_open.push_back({false, ++m_valueDepth});
    } else if (c == '{') {
        advance();
        m_open.push_back({true, m_valueDepth});
        m_keyBase = m_valueDepth;
        m_next = Next::Key;
    } else if (c == ']' && inArray()) { // an empty array, or a comma after the last value
        advance();
        m_open.pop_back();
        m_next = Next::AfterValue;
    } else if (c == '"' || c == '\'') {
        skipString();
        m_next = Next::AfterValue;
    } else {
        while (!atEnd() && !endsScalar(peek()))
            advance();
        m_next = Next::AfterValue;
    }
}

void NestingScanner::afterValue()
{
    if (m_open.empty()) {
        skipRestOfLine();
        m_next = Next::LineStart;
        return;
    }
    const Open open = m_open.back();
    if (open.inlineTable)
        skipBlanks();
    else
        skipBlanksLinesAndComments();
    const char c = peek();
    if (c == ',') {
        advance();
        m_keyBase = m_valueDepth = open.depth;
        m_next = open.inlineTable ? Next::Key : Next::Value;
    } else if (c == (open.inlineTable ? '}' : ']')) {
        advance();
        m_open.pop_back();
    } else if (c == '"' || c == '\'') { // not TOML: stepped over for the reader to refuse
        skipString();
    } else {
        advance();
    }
}

std::optional<TextPlace> NestingScanner::scan()
{
    while (!atEnd() && !m_tooDeep) {
        switch (m_next) {
        case Next::LineStart:
            atLineStart();
            break;
        case Next::Key:
            atKey();
            break;
        case Next::Value:
            atValue();
            break;
        case Next::AfterValue:
            afterValue();
            break;
        }
    }
    return m_tooDeep;
}

} // namespace

std::optional<TextPlace> placeNestedTooDeep(std::string_view text)
{
    return NestingScanner(text).scan();
}

} // namespace scrivlet

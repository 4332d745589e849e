// Tokenizer and recursive-descent parser for stored window descriptions; every fault is an
// EReadError naming the file and the line.
#include "FormParser.h"

#include "SysUtils.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace vcl {
namespace {

// Real forms nest a handful of levels; the limit keeps hostile input from exhausting the stack.
constexpr int maxDepth = 32;
// Real forms are a few kilobytes; the limit keeps every line number well inside an int.
constexpr std::size_t maxTextSize = std::size_t{16} << 20;
// Keeps error messages readable when the offending word is enormous.
constexpr std::size_t maxQuotedLength = 40;
// The last Unicode code point. ReadCharacterCode uses the value one above it as its mark for a
// code that is too large.
constexpr std::uint32_t maxCodePoint = 0x10FFFF;

// Never returns, and is declared so; that lets callers end a branch or a whole function with it
// and return no value.
[[noreturn]] void Fail(std::string_view fileName, int line, const std::string& what) {
    throw EReadError(std::string(fileName), line, what);
}

// The limit counts bytes: a text of 41 bytes shows its first 40, then three dots and the closing
// quote.
std::string Quoted(std::string_view text) {
    // Appended piece by piece: GCC 12 warns falsely about "'" + std::string at -O2.
    std::string quoted(1, '\'');
    quoted.append(text.substr(0, maxQuotedLength));
    quoted.append(text.size() > maxQuotedLength ? "...'" : "'");
    return quoted;
}

// Takes an unsigned char because a negative value would index outside the digits. Byte 7 comes out
// as 0x07.
std::string Hex(unsigned char c) {
    const char* digits = "0123456789ABCDEF";
    return std::string("0x") + digits[c >> 4] + digits[c & 0xF];
}

// Compares plain ASCII ranges, so the result does not depend on the locale and bytes above 0x7F
// are simply not digits.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsNameStart(char c) {
    return IsLetter(c) || c == '_';
}
bool IsNameChar(char c) {
    return IsNameStart(c) || IsDigit(c);
}
// Includes the line break, unlike the skipping in Lexer::Next, because it serves the test for a
// description that is blank from end to end.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Makes the keys under which duplicates are looked up. Only ASCII letters change, which is enough
// as names can hold no others.
std::string Lowered(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lowered;
}

// Spreads the code over one to four bytes, six bits in each byte after the first: #233 is 0xE9 and
// becomes C3 A9. The caller has already refused surrogates and codes past the last code point.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// EndOfInput is kept apart from EndOfLine so that a description may end without a final line
// break.
enum class TokenKind { Name, Integer, String, Symbol, EndOfLine, EndOfInput };

struct Token {
    TokenKind kind;
    // The line the token stands on, counted from 1; error messages take their position from it.
    int line;
    std::string text; // a name, a symbol or an integer as written; a string decoded
    // Set for Integer tokens only.
    std::int32_t number = 0;
};

bool IsSymbol(const Token& t, char symbol) {
    return t.kind == TokenKind::Symbol && t.text.size() == 1 && t.text[0] == symbol;
}

// Every line of a description is asked whether it starts with a keyword: the words are compared
// in place, not lowered into copies.
bool IsKeyword(const Token& t, std::string_view keyword) {
    // Lowers the token's side alone, so the keyword has to be passed in lower case.
    const auto lowered = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    // The sizes are compared first because std::equal is given no end for the keyword and would
    // otherwise read past it.
    return t.kind == TokenKind::Name && t.text.size() == keyword.size() &&
           std::equal(t.text.begin(), t.text.end(), keyword.begin(),
                      [&](char c, char k) { return lowered(c) == k; });
}

// A dot is allowed in property names alone; object names, class names, values and set elements are
// tested with this.
bool IsPlainName(const Token& t) {
    return t.kind == TokenKind::Name && t.text.find('.') == std::string::npos;
}

// Words a token for the "found ..." part of a message. A string is only called a string, so its
// decoded text, which may hold line breaks, stays out of the message.
std::string Describe(const Token& t) {
    switch (t.kind) {
    case TokenKind::Name:
    case TokenKind::Integer:
    case TokenKind::Symbol:
        return Quoted(t.text);
    case TokenKind::String:
        return "a string";
    case TokenKind::EndOfLine:
        return "the end of the line";
    case TokenKind::EndOfInput:
        break;
    }
    return "the end of the description";
}

// Splits the text into tokens; line ends are tokens of their own because the format is written
// one property per line.
class Lexer {
public:
    // Keeps views, not copies: both texts must outlive the lexer.
    Lexer(std::string_view text, std::string_view fileName) : text_(text), fileName_(fileName) {}

    // Each call consumes at least one character or throws, except at the end of the text, where
    // EndOfInput comes back however often it is asked for.
    Token Next() {
        // A carriage return counts as a blank, so a line ending in CR LF yields the same single
        // EndOfLine as one ending in LF.
        while (Peek() == ' ' || Peek() == '\t' || Peek() == '\r') {
            ++pos_;
        }
        if (pos_ >= text_.size()) {
            // A final line break does not start another line, as in any editor.
            const bool endsWithBreak = !text_.empty() && text_.back() == '\n';
            return {TokenKind::EndOfInput, endsWithBreak ? line_ - 1 : line_, {}};
        }
        const char c = Peek();
        if (c == '\n') {
            ++pos_;
            // The token belongs to the line it closes, so the count goes up only after it has been
            // stored.
            return {TokenKind::EndOfLine, line_++, {}};
        }
        // The slash would be refused below in any case; testing for the pair here gives a message
        // that names the cause.
        if (c == '/' && Peek(1) == '/') {
            Fail(fileName_, line_, "comments ('//') are not allowed");
        }
        if (IsNameStart(c)) {
            return ReadName();
        }
        // A minus sign starts a number only with a digit right after it; alone it falls through to
        // the unexpected character.
        if (IsDigit(c) || (c == '-' && IsDigit(Peek(1)))) {
            return ReadInteger();
        }
        if (c == '\'' || c == '#') {
            return ReadString();
        }
        // The opening '{', '<' and '(' are let through only so that ParseValue can refuse them by
        // what they introduce. Their closing partners are not symbols.
        if (std::string_view(":=[],+{<(").find(c) != std::string_view::npos) {
            ++pos_;
            return {TokenKind::Symbol, line_, std::string(1, c)};
        }
        // Printable characters are shown as themselves, other bytes in hex. Text beyond ASCII ends
        // up in the second case when it stands outside a string.
        if (c >= ' ' && c <= '~') {
            Fail(fileName_, line_, "unexpected character " + Quoted(std::string(1, c)));
        }
        Fail(fileName_, line_, "unexpected byte " + Hex(static_cast<unsigned char>(c)));
    }

private:
    // The text holds no NUL bytes by the time it gets here, so NUL can stand for the end.
    char Peek(std::size_t ahead = 0) const {
        return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
    }

    // A dotted name such as Font.Name is one token, with no blanks around the dot. Each part must
    // begin like a name, so neither Font. nor Font.1 passes.
    Token ReadName() {
        const std::size_t start = pos_;
        for (;;) {
            while (IsNameChar(Peek())) {
                ++pos_;
            }
            if (Peek() != '.') {
                break;
            }
            ++pos_;
            if (!IsNameStart(Peek())) {
                Fail(fileName_, line_,
                     "expected a name after '.' in " + Quoted(text_.substr(start, pos_ - start)));
            }
        }
        return {TokenKind::Name, line_, std::string(text_.substr(start, pos_ - start))};
    }

    Token ReadInteger() {
        const std::size_t start = pos_;
        if (Peek() == '-') {
            ++pos_;
        }
        while (IsDigit(Peek())) {
            ++pos_;
        }
        // Reads on to the end of the faulty word so that the message shows all of it: 12abc or
        // 1.5, not just the digits before the fault.
        if (IsNameChar(Peek()) || Peek() == '.') {
            while (IsNameChar(Peek()) || Peek() == '.') {
                ++pos_;
            }
            Fail(fileName_, line_, "malformed number " + Quoted(text_.substr(start, pos_ - start)));
        }
        const std::string_view written = text_.substr(start, pos_ - start);
        Token t{TokenKind::Integer, line_, std::string(written)};
        // from_chars accepts the leading minus and checks the 32-bit range itself: -2147483648 is
        // read, 2147483648 is an error.
        const auto [end, error] =
            std::from_chars(written.data(), written.data() + written.size(), t.number);
        if (error != std::errc() || end != written.data() + written.size()) {
            Fail(fileName_, line_, "integer out of range: " + Quoted(written));
        }
        return t;
    }

    // Quoted pieces and #nn character codes written next to each other make one string.
    Token ReadString() {
        Token t{TokenKind::String, line_, {}};
        // The pieces must touch: 'It'#39's' gives It's. A blank ends the string, and a second
        // string after it is then a fault for the parser to report.
        for (;;) {
            if (Peek() == '\'') {
                ReadQuotedPiece(t.text);
            } else if (Peek() == '#') {
                ReadCharacterCode(t.text);
            } else {
                return t;
            }
        }
    }

    // Starts on the opening quote and leaves the position just past the closing one.
    void ReadQuotedPiece(std::string& out) {
        ++pos_;
        for (;;) {
            const char c = Peek();
            // A quoted piece cannot run over a line end, so a forgotten quote is reported on its
            // own line and does not swallow the lines below.
            if (c == '\0' || c == '\n' || c == '\r') {
                Fail(fileName_, line_, "unterminated string");
            }
            ++pos_;
            // Two quotes in a row stand for one: the second is skipped and the first is added
            // below, so 'a''b' gives a'b.
            if (c == '\'') {
                if (Peek() != '\'') {
                    return;
                }
                ++pos_;
            }
            out += c;
        }
    }

    // Starts on the '#' and adds the character's UTF-8 bytes, so one code can lengthen the string
    // by up to four bytes.
    void ReadCharacterCode(std::string& out) {
        ++pos_;
        if (!IsDigit(Peek())) {
            Fail(fileName_, line_, "expected a decimal character code after '#'");
        }
        const std::size_t start = pos_;
        std::uint32_t code = 0;
        bool tooLarge = false;
        while (IsDigit(Peek())) {
            code = code * 10 + static_cast<std::uint32_t>(Peek() - '0');
            // Checked after every digit, so the running value stays at most 0x110000 before the
            // next multiplication and cannot overflow 32 bits.
            if (code > maxCodePoint) {
                tooLarge = true;
                code = maxCodePoint + 1; // stays put however many digits follow
            }
            ++pos_;
        }
        std::string written(1, '#');
        written.append(text_.substr(start, pos_ - start));
        // Zero would put a NUL into the string, and the range D800 to DFFF is reserved for UTF-16
        // surrogates, which are not characters of their own.
        if (tooLarge || code == 0 || (code >= 0xD800 && code <= 0xDFFF)) {
            Fail(fileName_, line_, "invalid character code " + Quoted(written));
        }
        AppendUtf8(out, code);
    }

    std::string_view text_;
    std::string_view fileName_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

// Recursive descent with a single token of lookahead: Peek looks, Take consumes, and a fault
// leaves by exception, so there is no recovery and no partial result.
class Parser {
public:
    Parser(std::string_view text, std::string_view fileName)
        : lexer_(text, fileName), fileName_(fileName) {}

    // Accepts exactly one outermost object, with blank lines allowed before and after it.
    FormNode ParseForm() {
        SkipBlankLines();
        const Token first = Take();
        if (!IsKeyword(first, "object")) {
            // These two words could also open an object in such files; they get a message of their
            // own instead of the general one.
            if (IsKeyword(first, "inherited") || IsKeyword(first, "inline")) {
                Fail(first.line, "expected 'object'; " + Quoted(first.text) + " is not supported");
            }
            Fail(first.line, "expected 'object', found " + Describe(first));
        }
        // The outermost object counts as level 1 of the allowed depth.
        FormNode root = ParseObject(first.line, 1);
        SkipBlankLines();
        const Token& rest = Peek();
        if (rest.kind != TokenKind::EndOfInput) {
            Fail(rest.line, "unexpected text after the final 'end', found " + Describe(rest));
        }
        return root;
    }

private:
    // Adds the file name for the parser's methods. The call must be qualified, since this member
    // hides the free function of the same name.
    [[noreturn]] void Fail(int line, const std::string& what) const {
        vcl::Fail(fileName_, line, what);
    }

    // The reference points into `lookahead_` and is good only until the next Take, which empties
    // it.
    const Token& Peek() {
        if (!lookahead_) {
            lookahead_ = lexer_.Next();
        }
        return *lookahead_;
    }

    // Fills the lookahead if need be, then moves the token out. The reset makes the next Peek ask
    // the lexer again.
    Token Take() {
        Peek();
        Token t = std::move(*lookahead_);
        lookahead_.reset();
        return t;
    }

    void SkipBlankLines() {
        while (Peek().kind == TokenKind::EndOfLine) {
            Take();
        }
    }

    // The end of the description also ends the line, so that a missing 'end' is what gets
    // reported rather than a missing line break. Every line of a description comes here: the
    // message, "after" and the quoted subject, is only put together when there is a fault.
    void ExpectLineEnd(std::string_view after, std::string_view subject = {}) {
        // At the end of the input the token is left in place, and the next Take in ParseObject or
        // Peek in ParseForm meets it again.
        const Token& t = Peek();
        if (t.kind == TokenKind::EndOfInput) {
            return;
        }
        if (t.kind != TokenKind::EndOfLine) {
            std::string context(after);
            if (!subject.empty()) {
                context += Quoted(subject);
            }
            Fail(t.line, "expected the end of the line " + context + ", found " + Describe(t));
        }
        Take();
    }

    // Called with 'object' already taken.
    FormNode ParseObject(int line, int depth) {
        // Tested on entry, before anything more is read or recursed into: 32 levels pass, and the
        // 33rd is refused at the line of its 'object'.
        if (depth > maxDepth) {
            Fail(line, "objects nested deeper than " + std::to_string(maxDepth) + " levels");
        }
        FormNode node;
        node.line = line;
        const Token name = Take();
        if (!IsPlainName(name)) {
            Fail(name.line, "expected the object's name after 'object', found " + Describe(name));
        }
        node.name = name.text;
        const Token colon = Take();
        if (!IsSymbol(colon, ':')) {
            Fail(colon.line, "expected ':' after the object name " + Quoted(node.name));
        }
        const Token className = Take();
        if (!IsPlainName(className)) {
            Fail(className.line, "expected a class name after " + Quoted(node.name + ":") +
                                     ", found " + Describe(className));
        }
        node.className = className.text;
        ExpectLineEnd("after the class name ", node.className);
        // Done before the body is read, so an inner object that repeats the name is the one
        // reported, with this line as the first use.
        RegisterObjectName(node);

        // Left and LEFT name the same property, so setting both is a duplicate too.
        std::unordered_map<std::string, int> propertyLines;
        for (;;) {
            SkipBlankLines();
            const Token t = Take();
            if (t.kind == TokenKind::EndOfInput) {
                Fail(t.line, "missing 'end' for object " + Quoted(node.name) + " opened at line " +
                                 std::to_string(node.line));
            }
            // Tested before properties, as is 'object' below, so no property can bear either word
            // as its name, in whatever case it is written.
            if (IsKeyword(t, "end")) {
                ExpectLineEnd("after 'end'");
                return node;
            }
            if (IsKeyword(t, "object")) {
                // The nested call consumes everything up to and including the child's own 'end'
                // and line end, so this loop goes on at the next line of the outer object.
                node.children.push_back(ParseObject(t.line, depth + 1));
                continue;
            }
            if (t.kind != TokenKind::Name) {
                Fail(t.line, "expected a property, 'object' or 'end', found " + Describe(t));
            }
            // Properties are applied before the children are created, so a property written
            // after a child would be applied out of the order it reads in.
            if (!node.children.empty()) {
                Fail(t.line, "property " + Quoted(t.text) + " of " + Quoted(node.name) +
                                 " comes after a child object");
            }
            FormProperty property = ParseProperty(t);
            // emplace leaves an existing entry alone, so on a duplicate `first` still holds the
            // line of the earlier setting, which the message quotes.
            const auto [first, inserted] =
                propertyLines.emplace(Lowered(property.name), property.line);
            if (!inserted) {
                Fail(property.line, "duplicate property " + Quoted(property.name) + " in " +
                                        Quoted(node.name) + " (first set at line " +
                                        std::to_string(first->second) + ")");
            }
            node.properties.push_back(std::move(property));
        }
    }

    // Every object of a form becomes a member found by its name, so a name may appear only once
    // in the whole form.
    void RegisterObjectName(const FormNode& node) {
        // Unlike the property lines, which start afresh for each object, this map spans the whole
        // form. Button1 and BUTTON1 clash wherever they are nested.
        const auto [first, inserted] = objectLines_.emplace(Lowered(node.name), node.line);
        if (!inserted) {
            Fail(node.line, "duplicate object name " + Quoted(node.name) + " (first used at line " +
                                std::to_string(first->second) + ")");
        }
    }

    FormProperty ParseProperty(const Token& name) {
        const Token equals = Take();
        if (!IsSymbol(equals, '=')) {
            Fail(equals.line, "expected '=' after the property name " + Quoted(name.text));
        }
        // Items in braces are evaluated from left to right, but only ParseValue consumes tokens
        // here; the line is that of the name, even when the value runs over several lines.
        FormProperty property{name.text, ParseValue(name.text), name.line};
        ExpectLineEnd("after the value of ", name.text);
        return property;
    }

    // The kind of the first token decides the kind of value. Whether the value suits the property
    // is not examined here.
    FormValue ParseValue(const std::string& property) {
        Token t = Take();
        switch (t.kind) {
        case TokenKind::Integer:
            return {t.number};
        case TokenKind::String:
            return {ContinueString(std::move(t.text), property)};
        case TokenKind::Name:
            if (!IsPlainName(t)) {
                Fail(t.line, "expected a value for " + Quoted(property) +
                                 ", found the dotted name " + Quoted(t.text));
            }
            // A bare word is kept as written, in its original case, and is not looked up here.
            return {FormIdentifier{std::move(t.text)}};
        case TokenKind::Symbol:
            if (IsSymbol(t, '[')) {
                return {ParseSet(property)};
            }
            if (IsSymbol(t, '{')) {
                Fail(t.line,
                     "unsupported value for " + Quoted(property) + ": binary data '{ ... }'");
            }
            if (IsSymbol(t, '<')) {
                Fail(t.line, "unsupported value for " + Quoted(property) + ": item list '< ... >'");
            }
            if (IsSymbol(t, '(')) {
                Fail(t.line, "unsupported value for " + Quoted(property) + ": list '( ... )'");
            }
            // The remaining symbols, such as a stray ']' or '=', go on to the general message at
            // the end.
            break;
        case TokenKind::EndOfLine:
        case TokenKind::EndOfInput:
            Fail(t.line, "missing value after " + Quoted(property + " ="));
        }
        Fail(t.line, "expected a value for " + Quoted(property) + ", found " + Describe(t));
    }

    // A long string is written as pieces, each line but the last ending in '+'.
    std::string ContinueString(std::string text, const std::string& property) {
        // The '+' has to stand on the same line as the piece before it. With anything else next,
        // the loop stops without consuming it, and ParseProperty checks the line end.
        while (IsSymbol(Peek(), '+')) {
            Take();
            const Token lineEnd = Take();
            if (lineEnd.kind != TokenKind::EndOfLine) {
                Fail(lineEnd.line, "expected the end of the line after '+' in the value of " +
                                       Quoted(property) + ", found " + Describe(lineEnd));
            }
            // Blank lines between two pieces are tolerated.
            SkipBlankLines();
            const Token piece = Take();
            if (piece.kind != TokenKind::String) {
                Fail(piece.line, "expected a string to continue the value of " + Quoted(property) +
                                     ", found " + Describe(piece));
            }
            // Joined with nothing in between: 'ab' + and then 'cd' on the next line give abcd.
            text += piece.text;
        }
        return text;
    }

    // Called with '[' already taken.
    FormSet ParseSet(const std::string& property) {
        FormSet set;
        // The empty set is settled first because the loop demands a name; for the same reason a
        // comma right before ']' is an error.
        if (IsSymbol(Peek(), ']')) {
            Take();
            return set;
        }
        std::unordered_set<std::string> seen;
        for (;;) {
            // Line ends are not skipped here, so a set must open and close on one line.
            const Token element = Take();
            if (!IsPlainName(element)) {
                Fail(element.line, "expected a name in the set of " + Quoted(property) +
                                       ", found " + Describe(element));
            }
            // Compared in lower case but stored as written, so [akLeft, AKLEFT] counts as a
            // repetition.
            if (!seen.insert(Lowered(element.text)).second) {
                Fail(element.line,
                     Quoted(element.text) + " appears twice in the set of " + Quoted(property));
            }
            set.elements.push_back(element.text);
            const Token separator = Take();
            if (IsSymbol(separator, ']')) {
                return set;
            }
            if (!IsSymbol(separator, ',')) {
                Fail(separator.line, "expected ',' or ']' in the set of " + Quoted(property) +
                                         ", found " + Describe(separator));
            }
        }
    }

    Lexer lexer_;
    std::string_view fileName_;
    // Empty when no token has been read ahead.
    std::optional<Token> lookahead_;
    std::unordered_map<std::string, int> objectLines_;
};

// Refuses binary junk up front, so that the lexer never has to think about it.
void CheckCharacters(std::string_view text, std::string_view fileName) {
    int line = 1;
    for (const char c : text) {
        // Made unsigned so that bytes above 0x7F do not turn negative and count as control
        // characters where char is signed.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            ++line;
        } else if (byte == 0) {
            Fail(fileName, line, "NUL byte in the description");
        } else if ((byte < 0x20 && c != '\t' && c != '\r') || byte == 0x7F) {
            Fail(fileName, line, "control character " + Hex(byte) + " in the description");
        }
    }
}

} // namespace

FormNode ParseFormDescription(std::string_view text, std::string_view fileName) {
    // The size comes first, since the scan that follows already counts lines in an int. The
    // character check must in turn come before parsing, because the lexer takes a NUL for the end
    // of the text.
    if (text.size() > maxTextSize) {
        throw EReadError(std::string(fileName), 0,
                         "the description is larger than " + std::to_string(maxTextSize >> 20) +
                             " MiB");
    }
    CheckCharacters(text, fileName);
    if (std::all_of(text.begin(), text.end(), IsBlank)) {
        throw EReadError(std::string(fileName), 0, "the description is empty");
    }
    return Parser(text, fileName).ParseForm();
}

} // namespace vcl

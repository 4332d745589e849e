// The window description parser: the tree it builds, the strings it decodes, the faults it names.
#include "FormParser.h"

#include "SysUtils.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using vcl::FormIdentifier;
using vcl::FormNode;
using vcl::FormProperty;
using vcl::FormSet;
using vcl::FormValue;
using vcl::ParseFormDescription;

// Int, Str, Ident and Set each state which kind of value a test expects, so that an expected tree
// shows at a glance whether 2 means the integer or the string.
FormValue Int(std::int32_t v) {
    return {v};
}
FormValue Str(std::string v) {
    return {std::move(v)};
}
// The FormIdentifier wrapper keeps a bare word distinct from a quoted string with the same
// letters. True and False are expected as identifiers too, since the tests know no boolean kind of
// value.
FormValue Ident(std::string v) {
    return {FormIdentifier{std::move(v)}};
}
// The names are listed in the order in which the description writes them.
FormValue Set(std::vector<std::string> v) {
    return {FormSet{std::move(v)}};
}

// Parses text that must fail and returns the full message for the caller to search. The file name
// is fixed, which is why the expected messages in the tables start with "Unit1.dfm". An exception
// of another type is not caught here and ends the test through the framework.
std::string ErrorOf(const std::string& text) {
    try {
        ParseFormDescription(text, "Unit1.dfm");
    } catch (const vcl::EReadError& e) {
        return e.Message();
    }
    // ADD_FAILURE records the failure without leaving the function, so the caller goes on with an
    // empty message, in which no expected fragment can be found.
    ADD_FAILURE() << "parsed without an error:\n" << text;
    return {};
}

// The value of the single property of a one-object form whose property line is given.
FormValue ValueOf(const std::string& propertyLine) {
    const FormNode form = ParseFormDescription("object A: TA\n" + propertyLine + "\nend\n", "t");
    // The count also shows that a value written over several lines was read as one property and
    // not as two.
    EXPECT_EQ(form.properties.size(), 1u);
    // EXPECT_EQ does not stop the function, so the empty case still arrives here. Calling front()
    // on an empty vector would be undefined, hence the default value.
    return form.properties.empty() ? FormValue{} : form.properties.front().value;
}

// Each object on its own level, the innermost holding one property.
std::string Nested(int levels) {
    // Nested(2) gives "object N1: TPanel", "object N2: TPanel", "Tag = 1", "end", "end", each on
    // its own line. Object Ni therefore stands on line i, and the names differ so that the rule
    // against duplicate names does not interfere.
    std::string text;
    for (int i = 1; i <= levels; ++i) {
        text += "object N" + std::to_string(i) + ": TPanel\n";
    }
    // The property follows all the headers, so it stands on line levels + 1, which is 33 for
    // Nested(32).
    text += "Tag = 1\n";
    for (int i = 1; i <= levels; ++i) {
        text += "end\n";
    }
    return text;
}

const char* const completeDescription = R"(object Form1: TForm1
  Left = 218
  Top = -105
  BorderStyle = bsDialog
  Caption = 'Tessolvane'
  Color = clMenu
  Font.Charset = DEFAULT_CHARSET
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = True
  OnCreate = FormCreate

  object E11: TEdit
    Left = 33
    Font.Style = [fsBold, fsItalic]
    Text = '2'
  end
  object Panel1: TPanel
    object Hoog11: TButton
      Caption = 'It''s'#39
      OnClick = Hoog11Click
    end
  end
  object GroenDonker: TImage
    Picture.File = 'lamps/groendonker.bmp'
    Visible = False
  end
end
)";

// Covers each kind of value, dotted names, an empty set, siblings and a grandchild in one
// comparison. A dotted name such as Font.Name stays one flat property name and does not open a
// nested node.
TEST(FormParser, BuildsTheTreeOfACompleteDescription) {
    // The fields are given in the order name, class name, line, properties, children. In the
    // caption of Hoog11, 'It''s' decodes to It's and #39 appends one more quote, which gives
    // It's'.
    const FormNode expected{
        "Form1",
        "TForm1",
        1,
        {
            {"Left", Int(218), 2},
            {"Top", Int(-105), 3},
            {"BorderStyle", Ident("bsDialog"), 4},
            {"Caption", Str("Tessolvane"), 5},
            {"Color", Ident("clMenu"), 6},
            {"Font.Charset", Ident("DEFAULT_CHARSET"), 7},
            {"Font.Name", Str("MS Sans Serif"), 8},
            {"Font.Style", Set({}), 9},
            {"OldCreateOrder", Ident("True"), 10},
            {"OnCreate", Ident("FormCreate"), 11},
        },
        {
            {"E11",
             "TEdit",
             13,
             {
                 {"Left", Int(33), 14},
                 {"Font.Style", Set({"fsBold", "fsItalic"}), 15},
                 {"Text", Str("2"), 16},
             },
             {}},
            {"Panel1",
             "TPanel",
             18,
             {},
             {
                 {"Hoog11",
                  "TButton",
                  19,
                  {
                      {"Caption", Str("It's'"), 20},
                      {"OnClick", Ident("Hoog11Click"), 21},
                  },
                  {}},
             }},
            {"GroenDonker",
             "TImage",
             24,
             {
                 {"Picture.File", Str("lamps/groendonker.bmp"), 25},
                 {"Visible", Ident("False"), 26},
             },
             {}},
        },
    };
    EXPECT_EQ(ParseFormDescription(completeDescription, "Unit1.dfm"), expected);
}

// In each pair the letters are the same and just the notation differs, so a parser that stored
// plain text for each kind of value would fail here.
TEST(FormParser, KeepsIntegersAndIdentifiersApartFromStrings) {
    EXPECT_NE(ValueOf("Text = '2'"), ValueOf("Text = 2"));
    EXPECT_NE(ValueOf("Text = 'True'"), ValueOf("Text = True"));
    EXPECT_NE(ValueOf("Text = [True]"), ValueOf("Text = True"));
}

// The limits are those of a signed 32-bit integer. Leading zeros do not switch to octal, so 007 is
// 7, and -0 is plain 0.
TEST(FormParser, ReadsTheWholeRangeOfIntegers) {
    // The smallest value is written as -2147483647 - 1 because C++ reads -2147483648 as a minus
    // applied to 2147483648, which does not fit a 32-bit int and would make the initializer a
    // narrowing one.
    const struct {
        const char* written;
        std::int32_t value;
    } cases[] = {
        {"0", 0},
        {"-0", 0},
        {"007", 7},
        {"-11", -11},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
    };
    for (const auto& c : cases) {
        // The s suffix makes the left operand a std::string. Two plain character pointers could
        // not be joined with +.
        EXPECT_EQ(ValueOf("Tag = "s + c.written), Int(c.value)) << c.written;
    }
}

// Blanks inside the brackets and on either side of a comma do not count, an empty set may hold a
// blank, and element names may contain digits and underscores. The order of the elements is kept.
TEST(FormParser, ReadsSets) {
    const struct {
        const char* written;
        std::vector<std::string> elements;
    } cases[] = {
        {"[]", {}},
        {"[ ]", {}},
        {"[fsBold]", {"fsBold"}},
        {"[fsBold, fsItalic]", {"fsBold", "fsItalic"}},
        {"[ fsUnderline ,fsBold,fsItalic ]", {"fsUnderline", "fsBold", "fsItalic"}},
        {"[akLeft, akTop, ak_3]", {"akLeft", "akTop", "ak_3"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ValueOf("Font.Style = "s + c.written), Set(c.elements)) << c.written;
    }
}

// Keywords match in any case, while names come back exactly as written. Keeping the case does not
// make names case-sensitive: E11 and e11 still clash as duplicates, as the malformed cases show.
TEST(FormParser, AcceptsKeywordsInAnyCaseAndKeepsTheCaseOfNames) {
    const FormNode form = ParseFormDescription("OBJECT form1: tFORM1\n"
                                               "  Object bUTTON: TButton\n"
                                               "  END\n"
                                               "eNd\n",
                                               "Unit1.dfm");
    EXPECT_EQ(form.name, "form1");
    EXPECT_EQ(form.className, "tFORM1");
    // ASSERT_EQ leaves the test when the count is wrong, which keeps the index below within
    // bounds.
    ASSERT_EQ(form.children.size(), 1u);
    EXPECT_EQ(form.children[0].name, "bUTTON");
}

// A keyword counts only as a whole word. If the parser compared prefixes, EndMargin would close
// the object early and Objects would open a child. The underscore belongs to the word, so end_ and
// object_ are ordinary names as well.
TEST(FormParser, TakesWordsThatOnlyBeginWithAKeywordAsProperties) {
    const FormNode form = ParseFormDescription(
        "object A: TA\nEndMargin = 1\nObjects = 2\nend_ = 3\nobject_ = 4\nend\n", "t");
    ASSERT_EQ(form.properties.size(), 4u);
    EXPECT_EQ(form.properties[0].name, "EndMargin");
    EXPECT_EQ(form.properties[1].name, "Objects");
    EXPECT_EQ(form.properties[2].name, "end_");
    EXPECT_EQ(form.properties[3].name, "object_");
    EXPECT_TRUE(form.children.empty());
}

TEST(FormParser, IgnoresLayoutWhiteSpace) {
    // The caption keeps its inner blanks, since white space is layout only outside quotes.
    const FormNode expected{
        "F", "TF", 1, {{"Left", Int(1), 2}, {"Caption", Str(" a "), 3}}, {{"B", "TB", 4, {}, {}}}};
    const std::string layouts[] = {
        "object F: TF\nLeft = 1\nCaption = ' a '\nobject B: TB\nend\nend\n",
        "object F: TF\r\nLeft = 1\r\nCaption = ' a '\r\nobject B: TB\r\nend\r\nend\r\n",
        "object F: TF\nLeft = 1\nCaption = ' a '\nobject B: TB\nend\nend",
        "\tobject   F :TF  \n  Left=1\t\n Caption\t=\t' a '\nobject B:TB\nend\n  end  \n\n\n",
    };
    for (const std::string& text : layouts) {
        EXPECT_EQ(ParseFormDescription(text, "t"), expected) << text;
    }
}

TEST(FormParser, CountsBlankLinesInLineNumbers) {
    const FormNode form = ParseFormDescription(
        "\n\r\nobject F: TF\n\n  Left = 1\n\n\n  object B: TB\n  end\nend\n", "t");
    EXPECT_EQ(form.line, 3);
    ASSERT_EQ(form.properties.size(), 1u);
    EXPECT_EQ(form.properties[0].line, 5);
    ASSERT_EQ(form.children.size(), 1u);
    EXPECT_EQ(form.children[0].line, 8);
}

// Property names need to be unique only within one object. Object names follow a stricter rule and
// must be unique in the whole form.
TEST(FormParser, AllowsTheSamePropertyInDifferentObjects) {
    const FormNode form =
        ParseFormDescription("object F: TF\nLeft = 1\nobject B: TB\nLeft = 2\nend\nend\n", "t");
    ASSERT_EQ(form.children.size(), 1u);
    EXPECT_EQ(form.properties, (std::vector<FormProperty>{{"Left", Int(1), 2}}));
    EXPECT_EQ(form.children[0].properties, (std::vector<FormProperty>{{"Left", Int(2), 4}}));
}

// Tests the accepted side of the depth limit. The form itself counts as level 1, and the malformed
// case TooDeep covers the refused side with 33 levels.
TEST(FormParser, AcceptsNestingUpToThirtyTwoLevels) {
    FormNode node = ParseFormDescription(Nested(32), "t");
    // Starts at N1 and goes down one level per pass, so 31 passes end at N32.
    for (int level = 1; level < 32; ++level) {
        ASSERT_EQ(node.children.size(), 1u) << "level " << level;
        // The child is copied into a temporary first because it lives inside node.children.
        // Assigning it to node directly could destroy the source while it is still being read.
        node = FormNode(node.children.front());
    }
    EXPECT_EQ(node.name, "N32");
    EXPECT_EQ(node.properties, (std::vector<FormProperty>{{"Tag", Int(1), 33}}));
}

// One row of the string table. The written form may span several lines, and the value is the exact
// sequence of UTF-8 bytes the parser must return.
struct StringCase {
    const char* name;
    std::string written; // everything after "Caption = "
    std::string value;
};

// Failures name the case rather than dump its bytes.
void PrintTo(const StringCase& c, std::ostream* os) {
    *os << c.name;
}

class FormParserStrings : public testing::TestWithParam<StringCase> {};

// The comparison is with Str, so a text of the right content but the wrong kind of value fails
// too.
TEST_P(FormParserStrings, DecodesTheString) {
    EXPECT_EQ(ValueOf("Caption = " + GetParam().written), Str(GetParam().value));
}

// Quoted pieces and # codes that touch are joined into one string: #65'b'#67'd' gives A, b, C, d.
// A code is a decimal Unicode code point stored as UTF-8, so #233 becomes the two bytes C3 A9, and
// #1114111 (0x10FFFF) is the highest that exists. In '''' the outer quotes delimit and the inner
// pair stands for one quote. A '+' at the end of a line continues the string on the next line that
// is not blank.
const StringCase stringCases[] = {
    {"Empty", "''", ""},
    {"Plain", "'Tessolvane'", "Tessolvane"},
    {"DoubledQuote", "'It''s'", "It's"},
    {"OnlyAQuote", "''''", "'"},
    {"CharacterCodeAlone", "#39", "'"},
    {"CodesAroundPieces", "#65'b'#67'd'", "AbCd"},
    {"CodeBetweenPieces", "'a'#39'b'", "a'b"},
    {"LineBreakCodes", "'one'#13#10'two'", "one\r\ntwo"},
    {"LeadingZeros", "#0065", "A"},
    {"TwoByteCode", "#233", "\xC3\xA9"},
    {"ThreeByteCode", "#8364", "\xE2\x82\xAC"},
    {"FourByteCode", "#128512", "\xF0\x9F\x98\x80"},
    {"HighestCode", "#1114111", "\xF4\x8F\xBF\xBF"},
    {"RawUtf8", "'caf\xC3\xA9'", "caf\xC3\xA9"},
    {"SyntaxInsideQuotes", "'// { < ( [a] = b: end'", "// { < ( [a] = b: end"},
    {"TabInsideQuotes", "'a\tb'", "a\tb"},
    {"Continued", "'Tess' +\n  'olvane'", "Tessolvane"},
    {"ContinuedTwice", "'a' +\n'b'+\n  'c'", "abc"},
    {"ContinuedWithCodes", "'a'#39 +\n  #39'b'", "a''b"},
    {"ContinuedOverBlankLine", "'a' +\n\n  'b'", "ab"},
    {"ContinuedWithCrLf", "'a' +\r\n  'b'", "ab"},
    {"PlusInsideQuotes", "'a +'", "a +"},
};

INSTANTIATE_TEST_SUITE_P(FormParser, FormParserStrings, testing::ValuesIn(stringCases),
                         [](const testing::TestParamInfo<StringCase>& info) {
                             // The case name becomes part of the test name, so it must be unique
                             // within the table and use only ASCII letters and digits.
                             return info.param.name;
                         });

TEST(FormParser, NumbersTheContinuedPropertyByItsFirstLine) {
    const FormNode form =
        ParseFormDescription("object A: TA\n  Hint = 'a' +\n  'b'\n  Tag = 1\nend\n", "t");
    EXPECT_EQ(form.properties,
              (std::vector<FormProperty>{{"Hint", Str("ab"), 2}, {"Tag", Int(1), 4}}));
}

struct ReadErrorCase {
    std::string file;
    int line;
    std::string reason;
    std::string message;
};

class ReadErrorMessage : public testing::TestWithParam<ReadErrorCase> {};

// Message() and what() must give the same text, and the three parts must come back unchanged even
// when the message leaves some of them out.
TEST_P(ReadErrorMessage, TellsAsMuchAsTheErrorKnows) {
    const vcl::EReadError error(GetParam().file, GetParam().line, GetParam().reason);
    EXPECT_EQ(error.Message(), GetParam().message);
    EXPECT_STREQ(error.what(), GetParam().message.c_str());
    EXPECT_EQ(error.File(), GetParam().file);
    EXPECT_EQ(error.Line(), GetParam().line);
    EXPECT_EQ(error.Reason(), GetParam().reason);
}

// The three rows go from most to least known: file and line, file alone, reason alone. Without a
// file the message is just the reason, with no leading colon or separator.
INSTANTIATE_TEST_SUITE_P(
    FileLineAndReason, ReadErrorMessage,
    testing::Values(ReadErrorCase{"Unit1.dfm", 12, "'clPlum' is not a colour",
                                  "Unit1.dfm, line 12: 'clPlum' is not a colour"},
                    ReadErrorCase{"Unit1.dfm", 0, "the description is empty",
                                  "Unit1.dfm: the description is empty"},
                    ReadErrorCase{"", 0, "cannot read picture 'a.bmp': bad",
                                  "cannot read picture 'a.bmp': bad"}));

TEST(FormParser, ReportsTheFileTheLineAndTheReasonApart) {
    try {
        ParseFormDescription("object Form1: TForm1\n  Left 33\nend\n", "Unit1.dfm");
        // FAIL leaves the test at once and throws no EReadError, so the handler below runs only
        // for a real parse error.
        FAIL() << "parsed without an error";
    } catch (const vcl::EReadError& error) {
        EXPECT_EQ(error.File(), "Unit1.dfm");
        EXPECT_EQ(error.Line(), 2);
        EXPECT_EQ(error.Reason(), "expected '=' after the property name 'Left'");
    }
}

// One row of text that must be refused. The message is searched for, not compared whole, so a row
// may stop before a long or shortened tail, as IntegerHuge does.
struct MalformedCase {
    const char* name;
    std::string text;
    std::string message; // a fragment of the error
};

void PrintTo(const MalformedCase& c, std::ostream* os) {
    *os << c.name;
}

class FormParserMalformed : public testing::TestWithParam<MalformedCase> {};

// An accepted text fails here as well, because ErrorOf then returns an empty string. The streamed
// part, including the second call of ErrorOf, is evaluated only when the expectation fails.
TEST_P(FormParserMalformed, NamesTheFileTheLineAndTheFault) {
    EXPECT_NE(ErrorOf(GetParam().text).find(GetParam().message), std::string::npos)
        << "expected: " << GetParam().message << "\ngot:      " << ErrorOf(GetParam().text);
}

const std::string head = "object Form1: TForm1\n"; // line 1

const MalformedCase malformedCases[] = {
    // The whole input
    {"Empty", "", "Unit1.dfm: the description is empty"},
    {"OnlyWhiteSpace", " \n\t\r\n\n", "Unit1.dfm: the description is empty"},
    {"NulByte", head + "Left = 1\n\0\nend\n"s, "Unit1.dfm, line 3: NUL byte"},
    {"NulInString", head + "Caption = 'a\0b'\nend\n"s, "Unit1.dfm, line 2: NUL byte"},
    {"ControlCharacter", head + "\nLeft\x01 = 1\nend\n",
     "Unit1.dfm, line 3: control character 0x01"},
    {"Escape", head + "Caption = '\x1B[0m'\nend\n", "Unit1.dfm, line 2: control character 0x1B"},
    {"FormFeed", head + "\f\nend\n", "Unit1.dfm, line 2: control character 0x0C"},
    {"Delete", head + "end\x7F\n", "Unit1.dfm, line 2: control character 0x7F"},
    {"ByteOutsideString", head + "Caption = caf\xC3\xA9\nend\n",
     "Unit1.dfm, line 2: unexpected byte 0xC3"},
    {"Comment", head + "// the board\nend\n", "Unit1.dfm, line 2: comments ('//') are not allowed"},
    {"CommentAfterValue", head + "Left = 1 // x\nend\n",
     "Unit1.dfm, line 2: comments ('//') are not allowed"},

    // Objects
    {"NoObject", "Left = 218\n", "Unit1.dfm, line 1: expected 'object'"},
    {"NoObjectAfterBlankLines", "\n\n  end\n", "Unit1.dfm, line 3: expected 'object'"},
    {"Inherited", "inherited Form1: TForm1\nend\n",
     "Unit1.dfm, line 1: expected 'object'; 'inherited' is not supported"},
    {"Inline", "inline Form1: TForm1\nend\n",
     "Unit1.dfm, line 1: expected 'object'; 'inline' is not supported"},
    {"NoName", "object : TForm1\nend\n",
     "Unit1.dfm, line 1: expected the object's name after 'object', found ':'"},
    {"DottedName", "object Form1.E11: TEdit\nend\n",
     "Unit1.dfm, line 1: expected the object's name after 'object', found "
     "'Form1.E11'"},
    {"NoColon", "object Form1 TForm1\nend\n",
     "Unit1.dfm, line 1: expected ':' after the object name 'Form1'"},
    {"NoClass", "object Form1:\n  TForm1\nend\n",
     "Unit1.dfm, line 1: expected a class name after 'Form1:', found the end of "
     "the line"},
    {"TextAfterClass", "object Form1: TForm1 [0]\nend\n",
     "Unit1.dfm, line 1: expected the end of the line after the class name "
     "'TForm1', found '['"},
    {"TextAfterEnd", head + "end end\n",
     "Unit1.dfm, line 2: expected the end of the line after 'end', found 'end'"},
    {"MissingEnd", head + "  Left = 1\n",
     "Unit1.dfm, line 2: missing 'end' "
     "for object 'Form1' opened at line 1"},
    {"MissingEndNoFinalBreak", head + "  Left = 1",
     "Unit1.dfm, line 2: missing 'end' for object 'Form1' opened at line 1"},
    {"MissingEndAfterBlankLines", head + "  Left = 1\n\n\n",
     "Unit1.dfm, line 4: missing 'end' for object 'Form1' opened at line 1"},
    {"MissingEndOfChild", head + "object E11: TEdit\nobject E12: TEdit\nend\n",
     "Unit1.dfm, line 4: missing 'end' for object 'E11' opened at line 2"},
    {"TextAfterFinalEnd", head + "end\n\nobject Form2: TForm2\nend\n",
     "Unit1.dfm, line 4: unexpected text after the final 'end', found 'object'"},
    {"ExtraEnd", head + "end\nend\n",
     "Unit1.dfm, line 3: unexpected text after the final 'end', found 'end'"},
    {"TooDeep", Nested(33), "Unit1.dfm, line 33: objects nested deeper than 32 levels"},
    {"DeepHostileInput", std::string(100000, '\n') + Nested(100000),
     "Unit1.dfm, line 100033: objects nested deeper than 32 levels"},
    {"DuplicateSiblings", head + "object E11: TEdit\nend\nobject E11: TEdit\nend\nend\n",
     "Unit1.dfm, line 4: duplicate object name 'E11' (first used at line 2)"},
    {"DuplicateCousins",
     head + "object P1: TPanel\nobject E11: TEdit\nend\nend\n"
            "object P2: TPanel\nobject e11: TEdit\nend\nend\nend\n",
     "Unit1.dfm, line 7: duplicate object name 'e11' (first used at line 3)"},
    {"ChildNamedAsTheForm", head + "object Form1: TEdit\nend\nend\n",
     "Unit1.dfm, line 2: duplicate object name 'Form1' (first used at line 1)"},
    {"UnexpectedLineStart", head + "= 5\nend\n",
     "Unit1.dfm, line 2: expected a property, 'object' or 'end', found '='"},
    {"StringAtLineStart", head + "'Left' = 5\nend\n",
     "Unit1.dfm, line 2: expected a property, 'object' or 'end', found a string"},
    {"PropertyAfterChild", head + "object E11: TEdit\nend\nLeft = 1\nend\n",
     "Unit1.dfm, line 4: property 'Left' of 'Form1' comes after a child object"},

    // Properties
    {"NoEquals", head + "  Left 33\nend\n",
     "Unit1.dfm, line 2: expected '=' after the property name 'Left'"},
    {"NoEqualsAtLineEnd", head + "  Left\nend\n",
     "Unit1.dfm, line 2: expected '=' after the property name 'Left'"},
    {"ColonForEquals", head + "  Left: 33\nend\n",
     "Unit1.dfm, line 2: expected '=' after the property name 'Left'"},
    {"NoValue", head + "  Left =\nend\n", "Unit1.dfm, line 2: missing value after 'Left ='"},
    {"NoValueAtEnd", head + "  Left =", "Unit1.dfm, line 2: missing value after 'Left ='"},
    {"DanglingDot", head + "  Font. = 1\nend\n",
     "Unit1.dfm, line 2: expected a name after '.' in 'Font.'"},
    {"DuplicateProperty", head + "  Left = 1\n  Top = 2\n  Left = 3\nend\n",
     "Unit1.dfm, line 4: duplicate property 'Left' in 'Form1' (first set at "
     "line 2)"},
    {"DuplicatePropertyOtherCase", head + "  Left = 1\n  LEFT = 3\nend\n",
     "Unit1.dfm, line 3: duplicate property 'LEFT' in 'Form1'"},
    {"DuplicateDottedProperty",
     head + "  Font.Name = 'a'\n  Font.Size = 8\n  Font.Name = 'b'\nend\n",
     "Unit1.dfm, line 4: duplicate property 'Font.Name' in 'Form1'"},
    {"TwoPropertiesOnALine", head + "  Left = 33 Top = 5\nend\n",
     "Unit1.dfm, line 2: expected the end of the line after the value of 'Left', "
     "found 'Top'"},
    {"DottedValue", head + "  Left = Form2.Left\nend\n",
     "Unit1.dfm, line 2: expected a value for 'Left', found the dotted name "
     "'Form2.Left'"},
    {"SymbolForValue", head + "  Left = =\nend\n",
     "Unit1.dfm, line 2: expected a value for 'Left', found '='"},
    {"BinaryData", head + "  Picture.Data = {\n    0A0B\n  }\nend\n",
     "Unit1.dfm, line 2: unsupported value for 'Picture.Data': binary data"},
    {"ItemList", head + "  Items = <\n    item\n    end>\nend\n",
     "Unit1.dfm, line 2: unsupported value for 'Items': item list"},
    {"ParenthesisedList", head + "  Lines.Strings = (\n    'a')\nend\n",
     "Unit1.dfm, line 2: unsupported value for 'Lines.Strings': list"},

    // Integers
    {"IntegerTooLarge", head + "  Left = 2147483648\nend\n",
     "Unit1.dfm, line 2: integer out of range: '2147483648'"},
    {"IntegerTooSmall", head + "  Left = -2147483649\nend\n",
     "Unit1.dfm, line 2: integer out of range: '-2147483649'"},
    {"IntegerHuge", head + "  Left = " + std::string(5000, '9') + "\nend\n",
     "Unit1.dfm, line 2: integer out of range: '9999"},
    {"Fraction", head + "  Left = 1.5\nend\n", "Unit1.dfm, line 2: malformed number '1.5'"},
    {"DigitsThenLetters", head + "  Left = 12px\nend\n",
     "Unit1.dfm, line 2: malformed number '12px'"},
    {"Hexadecimal", head + "  Color = $00FF00\nend\n",
     "Unit1.dfm, line 2: unexpected character '$'"},
    {"LoneMinus", head + "  Left = -\nend\n", "Unit1.dfm, line 2: unexpected character '-'"},
    {"PlusSign", head + "  Left = +5\nend\n",
     "Unit1.dfm, line 2: expected a value for 'Left', found '+'"},
    {"PlusAfterInteger", head + "  Left = 1 +\n  2\nend\n",
     "Unit1.dfm, line 2: expected the end of the line after the value of 'Left', found '+'"},

    // Strings
    {"Unterminated", head + "  Caption = 'Tess\nend\n", "Unit1.dfm, line 2: unterminated string"},
    {"UnterminatedAtEnd", head + "  Caption = 'Tess", "Unit1.dfm, line 2: unterminated string"},
    {"UnterminatedAfterDoubledQuote", head + "  Caption = 'It''\nend\n",
     "Unit1.dfm, line 2: unterminated string"},
    {"UnterminatedPiece", head + "  Caption = 'a'#39'b\nend\n",
     "Unit1.dfm, line 2: unterminated string"},
    {"UnterminatedContinuation", head + "  Caption = 'a' +\n  'b\nend\n",
     "Unit1.dfm, line 3: unterminated string"},
    {"CarriageReturnInString", head + "  Caption = 'a\rb'\nend\n",
     "Unit1.dfm, line 2: unterminated string"},
    {"HashWithoutCode", head + "  Caption = 'a'#\nend\n",
     "Unit1.dfm, line 2: expected a decimal character code after '#'"},
    {"HexCharacterCode", head + "  Caption = #$41\nend\n",
     "Unit1.dfm, line 2: expected a decimal character code after '#'"},
    {"CodeZero", head + "  Caption = 'a'#0\nend\n",
     "Unit1.dfm, line 2: invalid character code '#0'"},
    {"CodeTooLarge", head + "  Caption = #1114112\nend\n",
     "Unit1.dfm, line 2: invalid character code '#1114112'"},
    {"CodeHuge", head + "  Caption = #" + std::string(5000, '9') + "\nend\n",
     "Unit1.dfm, line 2: invalid character code '#999"},
    {"CodeSurrogate", head + "  Caption = #55296\nend\n",
     "Unit1.dfm, line 2: invalid character code '#55296'"},
    {"PiecesApart", head + "  Caption = 'a' 'b'\nend\n",
     "Unit1.dfm, line 2: expected the end of the line after the value of "
     "'Caption', found a string"},
    {"PlusWithinALine", head + "  Caption = 'a' + 'b'\nend\n",
     "Unit1.dfm, line 2: expected the end of the line after '+' in the value of "
     "'Caption', found a string"},
    {"PlusThenInteger", head + "  Caption = 'a' +\n  5\nend\n",
     "Unit1.dfm, line 3: expected a string to continue the value of 'Caption', "
     "found '5'"},
    {"PlusThenEnd", head + "  Caption = 'a' +\nend\n",
     "Unit1.dfm, line 3: expected a string to continue the value of 'Caption', "
     "found 'end'"},
    {"PlusAtEndOfInput", head + "  Caption = 'a' +\n",
     "Unit1.dfm, line 2: expected a string to continue the value of 'Caption', "
     "found the end of the description"},

    // Sets
    {"UnclosedSet", head + "  Font.Style = [fsBold\nend\n",
     "Unit1.dfm, line 2: expected ',' or ']' in the set of 'Font.Style', found "
     "the end of the line"},
    {"SetOverTwoLines", head + "  Font.Style = [fsBold,\n  fsItalic]\nend\n",
     "Unit1.dfm, line 2: expected a name in the set of 'Font.Style', found the "
     "end of the line"},
    {"SetWithoutComma", head + "  Font.Style = [fsBold fsItalic]\nend\n",
     "Unit1.dfm, line 2: expected ',' or ']' in the set of 'Font.Style', found "
     "'fsItalic'"},
    {"SetTrailingComma", head + "  Font.Style = [fsBold,]\nend\n",
     "Unit1.dfm, line 2: expected a name in the set of 'Font.Style', found ']'"},
    {"SetOfIntegers", head + "  Font.Style = [1]\nend\n",
     "Unit1.dfm, line 2: expected a name in the set of 'Font.Style', found '1'"},
    {"SetOfStrings", head + "  Font.Style = ['fsBold']\nend\n",
     "Unit1.dfm, line 2: expected a name in the set of 'Font.Style', found a "
     "string"},
    {"SetRepeats", head + "  Font.Style = [fsBold, fsItalic, FSBOLD]\nend\n",
     "Unit1.dfm, line 2: 'FSBOLD' appears twice in the set of 'Font.Style'"},
    {"TextAfterSet", head + "  Font.Style = [] []\nend\n",
     "Unit1.dfm, line 2: expected the end of the line after the value of "
     "'Font.Style', found '['"},
};

INSTANTIATE_TEST_SUITE_P(FormParser, FormParserMalformed, testing::ValuesIn(malformedCases),
                         [](const testing::TestParamInfo<MalformedCase>& info) {
                             // Each name must be unique in the whole table, not just within its
                             // group, because all the rows form one test suite.
                             return info.param.name;
                         });

// Checks both sides of the limit with texts that differ by one byte. The error names no line,
// since it concerns the description as a whole.
TEST(FormParser, RefusesADescriptionOverSixteenMebibytes) {
    // 16 MiB is 16777216 bytes. Taking off the header and the 4 bytes of "end\n" makes the first
    // text below exactly that long. The blanks are mere indentation before 'end', so the text
    // remains a valid form.
    const std::string padding((std::size_t{16} << 20) - head.size() - 4, ' ');
    EXPECT_EQ(ParseFormDescription(head + padding + "end\n", "t").name, "Form1");
    // The extra blank before 'end' makes the text one byte too long.
    EXPECT_EQ(ErrorOf(head + padding + " end\n"),
              "Unit1.dfm: the description is larger than 16 MiB");
}

// The word is a property name without '=', so the usual fault is reported, but quoting all 10000
// characters would swamp the message.
TEST(FormParser, ShortensAnEnormousWordInTheMessage) {
    const std::string name(10000, 'x');
    const std::string message = ErrorOf(head + name + "\nend\n");
    // The fragment has no closing quote after the x's, so it matches however much of the word is
    // kept, provided at least four characters are.
    EXPECT_NE(message.find("expected '=' after the property name 'xxxx"), std::string::npos);
    // The bound covers the whole message, with file name, line and reason.
    EXPECT_LT(message.size(), 200u);
}

} // namespace

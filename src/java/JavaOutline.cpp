#include "JavaOutline.h"

#include "JavaCodeMask.h"
#include "JavaNames.h"
#include "JavaTokens.h"

#include <QStringList>
#include <QStringView>

#include <optional>

namespace {

struct Modifiers {
    bool isPublic = false;
    bool isPrivate = false;
    bool isStatic = false;
    bool isAbstract = false;
};

// One pass over the tokens, type by type and member by member. Every step consumes at least one
// token, so broken code ends the scan instead of stalling it.
class Parser
{
public:
    explicit Parser(const QString &source)
        : m_code(javaCodeOnly(source))
        , m_tokens(m_code)
    {}

    SourceOutline parse()
    {
        parseMembers(nullptr);
        return m_outline;
    }

private:
    bool atEnd() { return m_tokens.atEnd(); }
    QStringView text(qsizetype ahead = 0) { return m_tokens.peek(ahead).text; }
    bool isIdentifier(qsizetype ahead = 0) { return m_tokens.peek(ahead).isIdentifier; }
    bool is(QStringView word, qsizetype ahead = 0) { return text(ahead) == word; }

    // Consumes one token; the last two consumed and their count are kept for the member that
    // is being read.
    void advance(qsizetype count = 1)
    {
        for (qsizetype i = 0; i < count && !atEnd(); ++i) {
            m_beforePrevious = m_previous;
            m_previous = m_tokens.next();
            ++m_consumed;
        }
    }

    // At an opening bracket of any kind: past its partner (or to the end of broken code),
    // keeping the texts between the two in `inside` when given.
    void skipBalanced(QList<QStringView> *inside = nullptr)
    {
        int depth = 0;
        bool opening = true;
        do {
            if (is(u"(") || is(u"[") || is(u"{"))
                ++depth;
            else if (is(u")") || is(u"]") || is(u"}"))
                --depth;
            if (inside && !opening && depth > 0)
                inside->append(text());
            opening = false;
            advance();
        } while (depth > 0 && !atEnd());
    }

    // At "<": past the type arguments or parameters it opens. Stops early at a symbol that no
    // type argument holds, which leaves a comparison that was no type argument to the caller.
    void skipAngles()
    {
        int depth = 0;
        do {
            if (is(u"<"))
                ++depth;
            else if (is(u">"))
                --depth;
            else if (is(u";") || is(u"{") || is(u"}") || is(u"=") || is(u")"))
                return;
            advance();
        } while (depth > 0 && !atEnd());
    }

    // Past a dotted name; returns it as written without blanks.
    QString readQualifiedName()
    {
        QString name;
        while (isIdentifier()) {
            name += text();
            advance();
            if (!is(u".") || !isIdentifier(1))
                break;
            name += u'.';
            advance();
        }
        return name;
    }

    // At "@" of an annotation (not of "@interface"): past its name and arguments.
    void skipAnnotation()
    {
        advance();
        readQualifiedName();
        if (is(u"("))
            skipBalanced();
    }

    Modifiers readModifiers()
    {
        Modifiers modifiers;
        while (!atEnd()) {
            if (is(u"@") && !is(u"interface", 1)) {
                skipAnnotation();
            } else if (is(u"non") && is(u"-", 1) && is(u"sealed", 2)) {
                advance(3);
            } else if (is(u"public")) {
                modifiers.isPublic = true;
                advance();
            } else if (is(u"private")) {
                modifiers.isPrivate = true;
                advance();
            } else if (is(u"static")) {
                modifiers.isStatic = true;
                advance();
            } else if (is(u"abstract")) {
                modifiers.isAbstract = true;
                advance();
            } else if (is(u"protected") || is(u"final") || is(u"sealed") || is(u"strictfp") ||
                       is(u"default") || is(u"native") || is(u"synchronized") || is(u"transient") ||
                       is(u"volatile")) {
                advance();
            } else {
                break;
            }
        }
        return modifiers;
    }

    std::optional<TypeOutline::Kind> readTypeKeyword()
    {
        using Kind = TypeOutline::Kind;
        std::optional<Kind> kind;
        qsizetype length = 1;
        if (is(u"class"))
            kind = Kind::Class;
        else if (is(u"interface"))
            kind = Kind::Interface;
        else if (is(u"enum"))
            kind = Kind::Enum;
        else if (is(u"@") && is(u"interface", 1)) {
            kind = Kind::Annotation;
            length = 2;
        } else if (is(u"record") && isIdentifier(1) && (is(u"(", 2) || is(u"<", 2)))
            kind = Kind::Record;
        if (kind)
            advance(length);
        return kind;
    }

    // After the type's keyword: its name, its header and its body.
    TypeOutline parseType(TypeOutline::Kind kind, const Modifiers &modifiers)
    {
        TypeOutline type;
        type.kind = kind;
        type.isPublic = modifiers.isPublic;
        type.isPrivate = modifiers.isPrivate;
        type.isStatic = modifiers.isStatic;
        type.isAbstract = modifiers.isAbstract;
        if (isIdentifier()) {
            type.name = text().toString();
            advance();
        }
        if (is(u"<"))
            skipAngles();
        if (kind == TypeOutline::Kind::Record && is(u"(")) {
            type.hasComponents = !is(u")", 1);
            skipBalanced();
        }
        while (!atEnd() && !is(u"{")) {
            if (is(u";") || is(u"}"))
                return type; // no body: code still being written
            if (is(u"extends") && kind == TypeOutline::Kind::Class) {
                advance();
                while (is(u"@"))
                    skipAnnotation();
                type.superclass = readQualifiedName();
            } else if (is(u"(") || is(u"<")) {
                is(u"(") ? skipBalanced() : skipAngles();
            } else {
                advance();
            }
        }
        if (atEnd())
            return type;
        if (m_nesting >= MaximumNesting) {
            skipBalanced();
            return type;
        }
        advance();
        ++m_nesting;
        parseMembers(&type);
        --m_nesting;
        return type;
    }

    // The members of a type's body up to its closing brace, or of the whole source when
    // `owner` is null.
    void parseMembers(TypeOutline *owner)
    {
        if (owner && owner->kind == TypeOutline::Kind::Enum && skipEnumConstants())
            return;
        while (!atEnd()) {
            if (is(u"}")) {
                advance();
                if (owner)
                    return;
                continue;
            }
            if (is(u";")) {
                advance();
                continue;
            }
            const Modifiers modifiers = readModifiers();
            if (!owner && (is(u"package") || is(u"import"))) {
                skipToMemberEnd(); // annotations may stand before a package declaration
            } else if (const std::optional<TypeOutline::Kind> kind = readTypeKeyword()) {
                const TypeOutline type = parseType(*kind, modifiers);
                (owner ? owner->nested : m_outline.types).append(type);
            } else if (is(u"{")) {
                skipBalanced(); // an initializer, a compact constructor's body
            } else if (!atEnd() && !is(u"}")) {
                parseMethodOrField(modifiers, owner);
            }
        }
    }

    // An enum's constants, up to the ";" that ends them; true when the body's closing brace
    // came first (and was consumed).
    bool skipEnumConstants()
    {
        while (!atEnd()) {
            if (is(u";")) {
                advance();
                return false;
            }
            if (is(u"}")) {
                advance();
                return true;
            }
            if (is(u"(") || is(u"{") || is(u"["))
                skipBalanced();
            else
                advance();
        }
        return true;
    }

    // Past the ";" that ends a field or an import, or up to the "}" that closes the body.
    void skipToMemberEnd()
    {
        while (!atEnd() && !is(u"}")) {
            if (is(u";")) {
                advance();
                return;
            }
            if (is(u"(") || is(u"{") || is(u"["))
                skipBalanced();
            else
                advance();
        }
    }

    void parseMethodOrField(const Modifiers &modifiers, TypeOutline *owner)
    {
        if (is(u"<"))
            skipAngles(); // a generic method's type parameters
        const qsizetype headerStart = m_consumed;
        while (!atEnd() && !is(u"(") && !is(u"=") && !is(u";") && !is(u"{") && !is(u"}")) {
            if (is(u"<"))
                skipAngles();
            else if (is(u"@"))
                skipAnnotation();
            else
                advance();
        }
        const qsizetype headerLength = m_consumed - headerStart;
        if (is(u"(") && headerLength > 0 && m_previous.isIdentifier) {
            const QStringView name = m_previous.text;
            const bool hasReturnType = headerLength > 1;
            const bool returnsVoid = hasReturnType && m_beforePrevious.text == u"void";
            const MainMethodOutline::Parameters parameters = readParameters();
            while (!atEnd() && !is(u"{") && !is(u";") && !is(u"}")) {
                if (is(u"("))
                    skipBalanced(); // a throws clause's annotation, an element's default
                else
                    advance();
            }
            if (is(u"{"))
                skipBalanced();
            else if (is(u";"))
                advance();
            addMethod(owner, modifiers, name, hasReturnType, parameters, returnsVoid);
            return;
        }
        if (is(u"{")) {
            skipBalanced(); // a record's compact constructor
            return;
        }
        if (!owner && headerLength > 1)
            m_outline.hasTopLevelMembers = true; // a field
        skipToMemberEnd();
    }

    void addMethod(TypeOutline *owner, const Modifiers &modifiers, QStringView name,
                   bool hasReturnType, MainMethodOutline::Parameters parameters, bool returnsVoid)
    {
        if (owner && !hasReturnType && name == owner->name) {
            owner->declaresConstructor = true;
            if (parameters == MainMethodOutline::Parameters::None && !modifiers.isPrivate)
                owner->declaresOpenNoArgumentConstructor = true;
            return;
        }
        if (!hasReturnType)
            return; // a call or a constructor of another name: code being written
        if (!owner)
            m_outline.hasTopLevelMembers = true;
        if (name != u"main")
            return;
        MainMethodOutline main;
        main.isStatic = modifiers.isStatic;
        main.isPublic = modifiers.isPublic;
        main.isPrivate = modifiers.isPrivate;
        main.returnsVoid = returnsVoid;
        main.parameters = parameters;
        (owner ? owner->mains : m_outline.topLevelMains).append(main);
    }

    // At "(": past the parameter list; what it declares.
    MainMethodOutline::Parameters readParameters()
    {
        QList<QStringView> words;
        skipBalanced(&words);
        return classifyParameters(words);
    }

    static MainMethodOutline::Parameters classifyParameters(QList<QStringView> words)
    {
        using Parameters = MainMethodOutline::Parameters;
        if (words.isEmpty())
            return Parameters::None;
        // Annotations and "final" say nothing about the type.
        for (bool changed = true; changed && !words.isEmpty();) {
            changed = false;
            if (words.first() == u"final") {
                words.removeFirst();
                changed = true;
            } else if (words.first() == u"@" && words.size() > 1) {
                words.remove(0, 2);
                while (words.size() > 1 && words.first() == u"." && words[1] != u".")
                    words.remove(0, 2);
                if (!words.isEmpty() && words.first() == u"(") {
                    const qsizetype close = words.indexOf(QStringView(u")"));
                    words.remove(0, close < 0 ? words.size() : close + 1);
                }
                changed = true;
            }
        }
        const QList<QStringView> javaLang{u"java", u".", u"lang", u"."};
        if (words.size() > javaLang.size() && words.first(javaLang.size()) == javaLang)
            words.remove(0, javaLang.size());
        if (words.isEmpty() || words.takeFirst() != u"String")
            return Parameters::Other;
        // What follows the type's name: "[] args", "... args" or "args[]".
        const bool varargs =
            words.size() == 4 && words[0] == u"." && words[1] == u"." && words[2] == u".";
        const bool arrayBeforeName = words.size() == 3 && words[0] == u"[" && words[1] == u"]";
        const bool arrayAfterName = words.size() == 3 && words[1] == u"[" && words[2] == u"]";
        const QStringView name = arrayAfterName    ? words.first()
                                 : words.isEmpty() ? QStringView()
                                                   : words.last();
        return (arrayBeforeName || arrayAfterName || varargs) && isJavaIdentifier(name)
                   ? Parameters::StringArray
                   : Parameters::Other;
    }

    QString m_code;
    JavaTokenStream m_tokens;
    JavaToken m_previous;
    JavaToken m_beforePrevious;
    qsizetype m_consumed = 0;
    // Types nested deeper than this are skipped whole: recursion must not exhaust the stack.
    static constexpr int MaximumNesting = 100;
    int m_nesting = 0;
    SourceOutline m_outline;
};

} // namespace

SourceOutline outlineJavaSource(const QString &source)
{
    return Parser(source).parse();
}

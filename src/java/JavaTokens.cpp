/*
 * Reads tokens lazily. scan takes one token from the current offset, peek queues scanned tokens
 * until the wanted one exists, and next removes the front of the queue.
 */
#include "JavaTokens.h"

#include "JavaNames.h"

const JavaToken &JavaTokenStream::peek(qsizetype ahead)
{
    // At the end of the code scan yields empty tokens, so peeking past the end only queues empty
    // ones.
    while (m_ahead.size() <= ahead)
        m_ahead.append(scan());
    return m_ahead[ahead];
}

JavaToken JavaTokenStream::next()
{
    const JavaToken token = peek();
    m_ahead.removeFirst();
    return token;
}

JavaToken JavaTokenStream::scan()
{
    while (m_offset < m_code.size() && m_code[m_offset].isSpace())
        ++m_offset;
    if (m_offset >= m_code.size())
        return {};
    const qsizetype start = m_offset;
    const auto [first, firstUnits] = codePointAt(m_code, start);
    const bool identifier = isJavaIdentifierStart(first);
    if (!identifier && !m_code[start].isDigit()) {
        ++m_offset;
        return {false, m_code.sliced(start, 1)};
    }
    m_offset += firstUnits;
    while (m_offset < m_code.size()) {
        const auto [c, units] = codePointAt(m_code, m_offset);
        // Only a number may take a dot, so "3.14" stays one token while "a.b" gives three.
        const bool decimalPoint = !identifier && c == U'.';
        if (!isJavaIdentifierPart(c) && !decimalPoint)
            break;
        m_offset += units;
    }
    return {identifier, m_code.sliced(start, m_offset - start)};
}

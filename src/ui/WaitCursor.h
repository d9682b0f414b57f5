#pragma once

// The hourglass over the whole program while a step runs (a file read or written, pages
// printed); restored however the step ends, or earlier by restore(), before a message shows.
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    void restore();

    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool m_active = true;
};

#pragma once
#include <unistd.h>

// While it lives, a process running as root acts as an ordinary user ("nobody"), so file
// permissions hold for it; for anyone else it changes nothing. Only the effective id moves:
// the saved root id brings it back.
class ScopedUnprivileged
{
public:
    static constexpr uid_t kNobody = 65534;

    ScopedUnprivileged()
    {
        if (geteuid() == 0) dropped = setegid(kNobody) == 0 && seteuid(kNobody) == 0;
    }
    ~ScopedUnprivileged()
    {
        if (dropped)
        {
            [[maybe_unused]] const int u = seteuid(0);
            [[maybe_unused]] const int g = setegid(0);
        }
    }
    // False when permissions do not bind this process (root that could not step down).
    bool permissionsHold() const { return geteuid() != 0; }

private:
    bool dropped = false;
};

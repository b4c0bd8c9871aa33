// Focus events caused by a field's own exit check are not the user's moves. While a field checks
// its entry on leaving (and may show a message box and take the focus back), the other fields
// neither start nor end an edit on the focus events that this produces; without that, two
// fields that both fail their checks would fight over the focus.
#pragma once

class ExitCheckScope {
public:
    ExitCheckScope() { ++depth_; }
    ~ExitCheckScope() { --depth_; }
    ExitCheckScope(const ExitCheckScope&) = delete;
    ExitCheckScope& operator=(const ExitCheckScope&) = delete;

    static bool Active() { return depth_ > 0; }

private:
    static inline int depth_ = 0;
};

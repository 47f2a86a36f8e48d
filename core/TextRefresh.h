#pragma once
// A screen that can re-apply the current font and localised labels; the language pickers redraw
// the screens they are given through this.
class TextRefresh {
public:
    virtual ~TextRefresh() = default;
    virtual void SetTxtLAll() = 0;
};

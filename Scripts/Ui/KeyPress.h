#pragma once

namespace Velnor::Zandor::Ui {

// One key watched frame by frame, so that a press acts once however long the key is held.
class KeyPress {
public:
    explicit KeyPress(int key) : key(key) {}

    // True in the frame the key goes down; call once per frame.
    bool Pressed();

private:
    int key;
    bool held = false;  // the key's state last frame
};

}  // namespace Velnor::Zandor::Ui

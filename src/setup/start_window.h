#pragma once
// start: the first window of the setup program, which says what is about to happen.

#include "setup/setup_window.h"

namespace pelko {

class StartWindow : public SetupWindow {
    Q_OBJECT
public:
    StartWindow();

signals:
    // OK: the folder window comes next.
    void proceed();

private:
    void OK_Click();
};

}  // namespace pelko

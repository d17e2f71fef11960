// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

// The main window's hidden hand-over button: it holds the focus for a moment while the answer
// field takes it back. A screen reader never learns of it (see InstallAccessibleRoles).
class THandOverButton : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;
};

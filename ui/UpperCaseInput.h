// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLineEdit;

// Turns letters into capitals as they are typed or pasted into the field; the cursor stays
// where it was, since every character keeps its place.
void UpperCaseAsTyped(QLineEdit* edit);

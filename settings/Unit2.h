// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/Settings.h"

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>

class QButtonGroup;

namespace Ui {
class Form2;
}

// The settings dialog: language, prize, limit of results and pause. OK applies, Cancel
// discards, Save writes the shown values to the store without applying them.
class TForm2 : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm2)

public:
    // The dialog edits the program's settings record and reports the chosen language (0 for
    // none, or when cancelled) in dialogLanguage; both outlive it.
    TForm2(Settings& settings, std::int32_t& dialogLanguage, QWidget* parent = nullptr);
    ~TForm2() override;

    // The language item, 0..2, or -1 for none; the main window sets it before showing.
    void SelectLanguageItem(int index);
    int SelectedLanguageItem() const;

    void CheckPriseClick();
    void FindBtnClick();
    void OkBtClick();
    void CancBtClick();
    void StartBtnClick();

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();
    void FormActivate();
    void UpdatePrizeControls();
    void FitToControls();
    void NameFieldsAfterCaptions();
    void LetTabReachTheSelectedItem();
    // The values the fields show, read as OK and Save take them.
    std::int32_t ShownLanguage() const;
    std::string ShownPrizeProgram() const;
    std::int32_t ShownPrizeGoal() const;
    std::int32_t ShownHiLevel() const;

    std::unique_ptr<Ui::Form2> ui;
    QButtonGroup* langItems_;
    Settings& settings_;
    std::int32_t& dialogLanguage_;
};

#pragma once

#include "core/services.h"

#include "widgets/formwindow.h"

#include <array>

class QPixmap;

namespace voreravu {

class Label;
class Picture;
class TimerStep;

// The prize window: the game's winnings and the run's total as rows of
// digit pictures over a background picture, borderless, with its pure
// black parts see-through. A click anywhere closes it.
class TForm8 : public FormWindow
{
    Q_OBJECT
public:
    explicit TForm8(const Services &services, QWidget *parent = nullptr);

    // Starts loading the medium and the large digit pictures (Timer1), once
    // per run: later calls do nothing.
    void loadGlyphs();
    // The background picture (trial/win.png) as the trial window loaded it.
    void setBackground(const QPixmap &picture);
    // Takes the winnings and the total as amount texts ("1,000,000") and
    // lays out both rows (Timer2); with million, the background becomes the
    // million picture (Timer3).
    void showAmounts(const QString &winnings, const QString &total, bool million);

Q_SIGNALS:
    // A failed step's text for the trial window's message label; with
    // showMessagePanel, its message panel shows too.
    void failure(const QString &message, bool showMessagePanel);
    // The window closed: the player clicked it away (or closed it another
    // way the desktop offers).
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Timer1Timer(); // glyph loading
    void Timer2Timer(); // row layout
    void Timer3Timer(); // million picture
    void Label3Click();
    void applyBackground(const QImage &picture);

    static constexpr int kGlyphs = 12;
    static constexpr int kPlaces = 12;

    Services m_services;
    bool m_glyphLoadingStarted = false;
    Picture *Image1 = nullptr;                    // background
    Label *Label3 = nullptr;                      // transparent click area over the whole window
    Label *Label4 = nullptr;                      // hidden: the game's winnings as amount text
    Label *Label5 = nullptr;                      // hidden: the run's total as amount text
    std::array<Picture *, kGlyphs> m_medium{};    // Image2..Image13: hidden medium glyph stores
    std::array<Picture *, kGlyphs> m_large{};     // Image14..Image25: hidden large glyph stores
    std::array<Picture *, kPlaces> m_winnings{};  // Image26..Image37: the winnings row
    std::array<Picture *, kPlaces> m_total{};     // Image38..Image49: the total row
    TimerStep *Timer1 = nullptr;                  // one-shot: loads the glyphs
    TimerStep *Timer2 = nullptr;                  // one-shot: lays out both rows
    TimerStep *Timer3 = nullptr;                  // one-shot: fetches the million picture
};

} // namespace voreravu

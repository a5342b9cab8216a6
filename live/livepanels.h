#pragma once

#include "live/joker.h"
#include "live/liveboard.h"
#include "live/liveresults.h"

#include <QImage>
#include <QWidget>

#include <array>

class QPushButton;

namespace voreravu {

class Label;
class Picture;
class Shape;

// The parts of the live view, each a container that shows and hides as one.
// They only draw: the live view's steps decide what.

// The 7 x 9 live board on its black panel (297 x 233): the column numbers
// above, the row numbers to the left, the cells on a 27-pixel pitch.
class LiveBoardView : public QWidget
{
    Q_OBJECT
public:
    static constexpr QRect kPlace{32, 88, 297, 233};

    explicit LiveBoardView(QWidget *parent);

    // Paints a cell (row 1..7, column 1..9) and sets its letter.
    void setCell(LiveCellPosition at, const QString &letter, LiveCellColors colors);
    void paintCell(LiveCellPosition at, LiveCellColors colors);
    bool cellIsQuestion(LiveCellPosition at) const;
    // Empties every cell, paints it grey and hides it; hides the number
    // squares, painted light yellow.
    void clearAndHide();
    void showColumnNumbers();
    void showRow(int row);
    // Everything shown, the cells as they are.
    void showAll();

private:
    Shape *cell(LiveCellPosition at) const;

    // What a cell shows, kept beside the cells so that a board update, which
    // sets all 63 while only the newest few change, compares in one small
    // array and touches only the cells that change.
    struct CellLook {
        bool known = false; // false: the cell must be set to be sure
        char16_t letter = 0; // 0: no letter
        LiveRgb fill = 0;
        LiveRgb letterColor = 0;
    };

    std::array<Shape *, kLiveBoardCells> m_cells{};
    std::array<CellLook, kLiveBoardCells> m_looks{};
    std::array<Shape *, kLiveBoardColumns> m_columnNumbers{};
    std::array<Shape *, kLiveBoardRows> m_rowNumbers{};
};

// A header strip shared by the three panels at the live view's foot: a copy
// of the header picture with a heading over it.
class HeaderStrip : public QWidget
{
    Q_OBJECT
public:
    HeaderStrip(QWidget *parent, const QString &heading);
    void setPicture(const QImage &picture);
    void setHeading(const QString &heading);

private:
    Picture *m_picture = nullptr;
    Label *m_heading = nullptr;
};

// The three panels share one place of the live view, 361 x 313 at (0, 344).
inline constexpr QRect kFootPanelPlace{0, 344, 361, 313};

// The links panel: ten links, each after a marker, with their hints.
class LinksPanel : public QWidget
{
    Q_OBJECT
public:
    // What a link does; the outside links carry their address as the hint.
    enum class Link { IrcClient, Tickets, SoundPack, Backstages, Photos, Anagrams, Decoder, Vocabulary,
                      Questions, Trial };

    LinksPanel(QWidget *parent, const QString &contentRoot);
    HeaderStrip *header() const { return m_header; }
    // The address a link's hint holds (empty for the windows' links).
    QString hint(Link link) const;

Q_SIGNALS:
    void linkClicked(voreravu::LinksPanel::Link link);

private:
    HeaderStrip *m_header = nullptr;
    std::array<QString, 10> m_hints;
};

// The current-results table: the table picture and seven rows of a count
// and an amount.
class CurrentResultsPanel : public QWidget
{
    Q_OBJECT
public:
    explicit CurrentResultsPanel(QWidget *parent);
    HeaderStrip *header() const { return m_header; }
    void setTablePicture(const QImage &picture);
    // All fourteen row labels hidden and grey.
    void clearRows();
    // Row 1..7 set, coloured and shown.
    void showRow(int row, const CurrentResultsRow &content);

private:
    HeaderStrip *m_header = nullptr;
    Picture *m_table = nullptr;
    std::array<Label *, kCurrentResultsRows> m_counts{};
    std::array<Label *, kCurrentResultsRows> m_amounts{};
};

// The joker panel: six picture slots under the heading.
class JokerPanel : public QWidget
{
    Q_OBJECT
public:
    explicit JokerPanel(QWidget *parent);
    HeaderStrip *header() const { return m_header; }
    void hideSlots();
    void showSlot(int slot, const QImage &picture);

private:
    HeaderStrip *m_header = nullptr;
    std::array<Picture *, kJokerSlots> m_slots{};
};

// The admin panel: "Next" and "Results" and the fixed line captions.
class AdminPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTop = 248;
    explicit AdminPanel(QWidget *parent);

Q_SIGNALS:
    void nextClicked();
    void resultsClicked();
};

} // namespace voreravu

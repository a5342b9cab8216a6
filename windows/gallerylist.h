#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace voreravu {

// The gallery's picture addresses in file order with a selected index, the
// way a list box keeps them: the index is -1 when nothing is selected, and
// selecting an index outside the list selects nothing.
class GalleryList
{
public:
    void clear();
    void append(const QString &address);
    int count() const;
    QString item(int index) const;
    const QStringList &items() const;

    int itemIndex() const;
    void setItemIndex(int index);

    // True when the selected index names an entry.
    bool hasCurrent() const;
    // The selected entry's address, or an empty text when there is none.
    QString current() const;

    // The last entry is followed by the first.
    void next();
    // The first entry is preceded by the last.
    void previous();

private:
    QStringList m_items;
    int m_index = -1;
};

// The counter under the picture: "3 из 20" for the third of twenty.
QString CounterText(int index, int count);

// Left edge of the navigation group: half the window's outer width less
// half the group's width less 15, each half cut toward zero
// (928 wide gives 464 - 108 - 15 = 341).
int NavigationGroupLeft(int windowWidth, int groupWidth);

// The file name the save dialog proposes: the address after its last "/"
// (the whole address when it has none).
QString ProposedSaveName(const QString &address);

// The local file a picture is downloaded to: "backstage-" and the local time
// as year-month-day-hour-minute-second, the month and day with two digits,
// the rest without leading zeros, then ".jpg".
QString PictureFileName(const QDateTime &localTime);

} // namespace voreravu

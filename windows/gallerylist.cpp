/*
 * Keeps the gallery's addresses with a selection that works like a list box, and also provides the
 * counter text, the navigation group's position and the names used when saving a picture.
 */
#include "windows/gallerylist.h"

#include "core/utilities.h"

namespace voreravu {

void GalleryList::clear()
{
    m_items.clear();
    m_index = -1;
}

void GalleryList::append(const QString &address)
{
    m_items.append(address);
}

int GalleryList::count() const
{
    return int(m_items.size());
}

QString GalleryList::item(int index) const
{
    return index >= 0 && index < count() ? m_items.at(index) : QString();
}

const QStringList &GalleryList::items() const
{
    return m_items;
}

int GalleryList::itemIndex() const
{
    return m_index;
}

void GalleryList::setItemIndex(int index)
{
    // Any index outside the list collapses to -1, including -2 from previous().
    m_index = index >= 0 && index < count() ? index : -1;
}

bool GalleryList::hasCurrent() const
{
    return m_index >= 0 && m_index < count();
}

QString GalleryList::current() const
{
    return item(m_index);
}

void GalleryList::next()
{
    // At the last entry the index first drops to -1, so the increment gives 0; with nothing
    // selected, next() selects the first entry; an empty list ends at -1.
    if (m_index == count() - 1)
        setItemIndex(-1);
    if (m_index < count())
        setItemIndex(m_index + 1);
}

void GalleryList::previous()
{
    // From 0 or -1, the decrement gives -1 or -2, both collapse to -1, and the second call wraps
    // to the last entry; an empty list stays at -1.
    setItemIndex(m_index - 1);
    if (m_index < 0)
        setItemIndex(count() - 1);
}

QString CounterText(int index, int count)
{
    // The index counts from 0, so index 0 of 20 gives "1 из 20", and an index of -1 gives "0 из
    // 20".
    return QStringLiteral("%1 из %2").arg(index + 1).arg(count);
}

int NavigationGroupLeft(int windowWidth, int groupWidth)
{
    return windowWidth / 2 - groupWidth / 2 - 15;
}

QString ProposedSaveName(const QString &address)
{
    QStringList pieces;
    SplitText(address, QStringLiteral("/"), pieces);
    return pieces.last();
}

QString PictureFileName(const QDateTime &localTime)
{
    // H, m and s have no leading zero, so the time 9:07:03 appears as "9-7-3".
    return QStringLiteral("backstage-") + localTime.toString(QStringLiteral("yyyy-MM-dd-H-m-s"))
        + QStringLiteral(".jpg");
}

} // namespace voreravu

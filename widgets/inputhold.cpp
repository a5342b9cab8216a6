/*
 * Stores mouse-button and key events that arrive during a wait as plain values, and on release()
 * turns each stored value back into a new event posted to its receiver. The list is kept in
 * arrival order and emptied on every release.
 */
#include "widgets/inputhold.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace voreravu {

void ReplayingInputPolicy::holdBack(QObject *receiver, const QEvent &event)
{
    HeldAction held;
    held.receiver = receiver;
    held.type = event.type();
    // Only button presses, releases, double-clicks and key presses and releases are kept; any
    // other event type returns here and is lost.
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        // The case label has already fixed the event type, and that decides this downcast.
        const auto &mouse = static_cast<const QMouseEvent &>(event);
        held.position = mouse.position();
        held.scenePosition = mouse.scenePosition();
        held.globalPosition = mouse.globalPosition();
        held.button = mouse.button();
        held.buttons = mouse.buttons();
        held.modifiers = mouse.modifiers();
        break;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto &key = static_cast<const QKeyEvent &>(event);
        held.key = key.key();
        held.text = key.text();
        held.autoRepeat = key.isAutoRepeat();
        held.scanCode = key.nativeScanCode();
        held.virtualKey = key.nativeVirtualKey();
        held.nativeModifiers = key.nativeModifiers();
        held.modifiers = key.modifiers();
        break;
    }
    default:
        return;
    }
    // Appended in arrival order, so release() posts events in the order they came.
    m_held.push_back(std::move(held));
}

void ReplayingInputPolicy::release()
{
    std::vector<HeldAction> held;
    // The member list is emptied before anything is posted, so each stored action is sent once,
    // and anything held back later starts a fresh list.
    held.swap(m_held);
    for (const HeldAction &action : held) {
        // The QPointer turns null when its receiver is destroyed, so input meant for a deleted
        // object is dropped.
        if (!action.receiver)
            continue;
        QEvent *event = nullptr;
        // Key types are rebuilt with their native scan code, virtual key and modifiers; every
        // other stored type is one of the three mouse-button types.
        if (action.type == QEvent::KeyPress || action.type == QEvent::KeyRelease)
            event = new QKeyEvent(action.type, action.key, action.modifiers, action.scanCode, action.virtualKey,
                                  action.nativeModifiers, action.text, action.autoRepeat);
        else
            event = new QMouseEvent(action.type, action.position, action.scenePosition, action.globalPosition,
                                    action.button, action.buttons, action.modifiers);
        // postEvent takes ownership of the heap event and queues it, so delivery happens later in
        // the event loop, not inside release().
        QCoreApplication::postEvent(action.receiver, event);
    }
}

} // namespace voreravu

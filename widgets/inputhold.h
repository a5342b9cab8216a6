#pragma once

#include "core/wait.h"

#include <QEvent>
#include <QPointF>
#include <QPointer>
#include <QString>

#include <vector>

namespace voreravu {

// Clicks and keys that arrive while a step waits act after the step, in
// their order, on the object that would have had them. They are kept as
// plain values and made into new events when they are handed on: a pointer
// event of this Qt shares its point with the events after it, so a kept
// event would arrive with a later click's position. Wheel turns, touches and
// drops during a wait are dropped.
class ReplayingInputPolicy : public WaitInputPolicy
{
public:
    void holdBack(QObject *receiver, const QEvent &event) override;
    void release() override;

private:
    struct HeldAction {
        QPointer<QObject> receiver;
        QEvent::Type type = QEvent::None;
        QPointF position;
        QPointF scenePosition;
        QPointF globalPosition;
        Qt::MouseButton button = Qt::NoButton;
        Qt::MouseButtons buttons;
        int key = 0;
        QString text;
        bool autoRepeat = false;
        quint32 scanCode = 0;
        quint32 virtualKey = 0;
        quint32 nativeModifiers = 0;
        Qt::KeyboardModifiers modifiers;
    };
    std::vector<HeldAction> m_held;
};

} // namespace voreravu

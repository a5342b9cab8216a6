#pragma once

class QKeyEvent;

namespace voreravu {

// The virtual-key code of the pressed key by its place on the keyboard, so
// that the typing games read the same letter whatever layout is active:
// the key right of L is 186 (Ж) with a Russian and with a US layout alike.
// Shift, Ctrl and Alt are not looked at. 0 for a key the games never use.
//
// An event with a native scan code (X11, and Wayland, where it is the X
// keycode: the evdev code + 8, the same for a key in every layout) is read
// by that code. An event without one (offscreen, synthesised) is read by its
// Qt key: Latin letters and the punctuation of the US layout, shifted or
// not, and the Cyrillic capitals of the Russian layout, each taken back to
// the key that carries it.
int VirtualKeyOf(const QKeyEvent &event);

} // namespace voreravu

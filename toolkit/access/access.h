#pragma once

#include <QList>

class QWidget;

// Lets screen readers see the game's own controls with their role, name and
// state, and press them. Controls call it as they are made; it does its work
// once. It must run before a control is first asked for its accessible
// interface, since Qt keeps the first one it made.
void installAccessibility();

// Tells screen readers, once the current event has been handled, what has
// changed in what they read: names, descriptions, what is shown. Controls
// call it when their text changes.
void reportAccessibleChanges();

// Screen readers read `widget`'s name from the texts of these labels, joined
// by ", " (a panel named by the labels about it).
void nameAfter(QWidget* widget, const QList<QWidget*>& labels);

// ... and its description from the first of these labels that is shown (a
// button that tells what its screen says, or a window what it shows).
void describeAfter(QWidget* widget, const QList<QWidget*>& labels);

#pragma once

#include <QList>
#include <QString>
#include <optional>

class QWidget;

// Screen readers read `widget`'s name from the texts of these labels, joined
// by ", " (a panel named by the labels about it).
void nameAfter(QWidget* widget, const QList<QWidget*>& labels);

// ... and its description from the first of these labels that is shown (a
// button that tells what its screen says, or a window what it shows).
void describeAfter(QWidget* widget, const QList<QWidget*>& labels);

// The name a widget takes from its labels; none if it takes it from none.
std::optional<QString> linkedName(const QWidget* widget);

// The text of the first shown label a widget takes its description from
// (empty while none is shown); none if it takes it from none.
std::optional<QString> linkedDescription(const QWidget* widget);

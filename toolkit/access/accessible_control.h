#pragma once

#include <QAccessible>
#include <QString>
#include <optional>

// What one of the toolkit's own controls tells screen readers beyond what its
// Qt class knows. The accessibility layer asks a widget for it when a screen
// reader first reads it; every control kind brings its own answers.
class AccessibleControl {
public:
    // Its accessible object, or null for the one its Qt class gets.
    virtual QAccessibleInterface* makeAccessible() { return nullptr; }
    // A text that screen readers read instead of the widget's own; none keeps that.
    virtual std::optional<QString> spokenText(QAccessible::Text) const { return std::nullopt; }
    // Its place among its siblings when read; 0 keeps the order they are stacked in.
    virtual int readingPlace() const { return 0; }

protected:
    ~AccessibleControl() = default;
};

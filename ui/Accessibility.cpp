#include "ui/Accessibility.h"

#include "ui/HandOverButton.h"
#include "ui/LinkLabel.h"
#include "ui/SpokenStatus.h"

#include <QAccessibleWidget>
#include <QFrame>

namespace {

// A link: its text as name, the hint as description, and a press action that follows it.
class LinkAccessible : public QAccessibleWidget {
public:
    explicit LinkAccessible(TLinkLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return Label()->text();
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& action) override {
        if (action == pressAction()) {
            emit Label()->Activated();
        }
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    TLinkLabel* Label() const { return static_cast<TLinkLabel*>(widget()); }
};

// The hand-over button exists for a reader only while it is shown, which is never longer than
// one handler: by the time the reader asks about the focus it held, there is no such object,
// and the reader drops the event instead of announcing an unnamed button.
class HandOverAccessible : public QAccessibleWidget {
public:
    explicit HandOverAccessible(THandOverButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    bool isValid() const override { return QAccessibleWidget::isValid() && widget()->isVisible(); }
};

QAccessibleInterface* ProgramRoles(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) {
        return nullptr;
    }
    if (className == QLatin1String("TLinkLabel")) {
        return new LinkAccessible(static_cast<TLinkLabel*>(widget));
    }
    if (className == QLatin1String("THandOverButton")) {
        return new HandOverAccessible(static_cast<THandOverButton*>(widget));
    }
    if (className == QLatin1String("TSpokenStatus")) {
        // Inside a status bar, a reader says a notice without naming its role first.
        return new QAccessibleWidget(widget, QAccessible::StatusBar);
    }
    if (className == QLatin1String("TSpokenNotice")) {
        return new QAccessibleWidget(widget, QAccessible::Notification);
    }
    // A plain frame is one of the windows' bevels.
    if (className == QLatin1String("QFrame") && object->metaObject() == &QFrame::staticMetaObject) {
        return new QAccessibleWidget(widget, QAccessible::Whitespace);
    }
    return nullptr;
}

} // namespace

void InstallAccessibleRoles() {
    static const bool installed = [] {
        QAccessible::installFactory(&ProgramRoles);
        return true;
    }();
    (void)installed;
}

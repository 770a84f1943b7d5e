// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>

#include <QWidget>

#include "platform/window/Form.h"
#include "platform/window/QtImageWidget.h"

namespace platform {

class QtControlWidget;

// The window of a form shown by Qt: frameless, it carries the program's one taskbar entry
// (caption and icon of the form, or of the proxy that stands for it), and holds one widget
// per control, stacked as the form description lists them. It mirrors every change the form
// and its controls report, and feeds the window's own events back into the form: its state
// changed by the learner, closing, access keys, Tab through the controls.
//
// The window follows the state and visibility of its form (and proxy) as they stand once the
// handler that changed them has run. The keyboard goes where the form's focus is; while no
// control has it the window itself holds it, so that activating the window never hands it to
// a control. Tab and Shift+Tab pass over controls that are hidden, disabled, or covered by
// another screen shown over them. The form's command keys reach the form as "KeyDown" whatever
// widget has the focus, but for the editing keys of a box being edited.
class QtFormWindow : public QWidget, public ControlObserver, public Form::FormObserver {
public:
    // OWNER: the window this one belongs to (a tool window that stays above it, without a
    // taskbar entry of its own); nullptr for the program's own window.
    explicit QtFormWindow(Form& form, QWidget* owner = nullptr);
    ~QtFormWindow() override;

    // The proxy that stands for this window in the taskbar (nullptr: none). Closing the entry
    // unloads the proxy; the proxy's window state is the window's, as the taskbar shows it.
    void carry(Form* proxy) { m_proxy = proxy; }
    // The proxy's own changes (caption, icon, state) reach the window.
    void proxyChanged(Form& proxy);
    // The widget of CONTROL, or nullptr.
    QWidget* widgetOf(const Control& control) const;

    // ControlObserver, Form::FormObserver
    void changed(Control& control, ControlChange what) override;
    void formChanged(Form& form) override;
    void systemMoveRequested(Form& form) override;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void create(Control& control);
    QWidget* parentFor(const Control& control) const;
    QWidget* focusTarget(const Control& control) const;
    bool takesTabFocus(QWidget* w) const;
    void showFormFocus();
    QString passThroughToolTipAt(QPoint pos, QRect& area) const;
    // Whether the key pressed in this window is one of the form's commands to raise on it.
    bool takesAsCommand(const QKeyEvent& e) const;
    void scheduleSync();
    void sync();

    Form& m_form;
    Form* m_proxy = nullptr;
    std::map<const Control*, QtControlWidget*> m_widgets; // owned by their Qt parents
    HandDrag m_drag;
    bool m_applying = false; // the window itself changes its state
    bool m_syncPending = false; // a sync waits for the handler to end
    bool m_everShown = false;
    bool m_painted = false;
    QWidget* m_owner = nullptr;
};

} // namespace platform

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/QtFormWindow.h"

#include <algorithm>
#include <string>
#include <vector>

#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include "platform/draw/QtDraw.h"
#include "platform/log/ActionLog.h"
#include "platform/window/CustomControl.h"
#include "platform/window/QtControlWidget.h"
#include "platform/window/QtFormSupport.h"
#include "platform/window/QtPointerProbe.h"

namespace platform {

QtFormWindow::QtFormWindow(Form& form, QWidget* owner)
    : QWidget(owner, (owner ? Qt::Tool : Qt::Window) | Qt::FramelessWindowHint)
    , m_form(form)
    , m_owner(owner)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    qApp->installEventFilter(this);
    std::vector<Control*> stacking;
    for (const auto& c : m_form.controls())
        stacking.push_back(c.get());
    std::stable_sort(stacking.begin(), stacking.end(),
        [](const Control* a, const Control* b) { return std::stoi("0" + a->attribute("z")) < std::stoi("0" + b->attribute("z")); });
    for (Control* c : stacking)
        create(*c);
    setFocus(Qt::OtherFocusReason);
    formChanged(m_form);
}

QtFormWindow::~QtFormWindow()
{
    qApp->removeEventFilter(this);
    for (const auto& [control, widget] : m_widgets)
        QtPointerProbe::registerWidget(*control, nullptr);
}

void QtFormWindow::create(Control& control)
{
    QtControlWidget* w = QtControlWidget::create(control, parentFor(control), m_drag);
    if (!w)
        return;
    m_widgets[&control] = w;
    QtPointerProbe::registerWidget(control, w->widget());
    for (ControlChange what : { ControlChange::Geometry, ControlChange::Text, ControlChange::Font, ControlChange::Colours,
             ControlChange::Picture, ControlChange::ToolTip, ControlChange::Pointer, ControlChange::Enabled, ControlChange::Columns,
             ControlChange::Rows, ControlChange::Shape, ControlChange::Visible })
        w->apply(what);
}

QWidget* QtFormWindow::parentFor(const Control& control) const
{
    if (!control.container())
        return const_cast<QtFormWindow*>(this);
    auto it = m_widgets.find(control.container());
    return it == m_widgets.end() ? const_cast<QtFormWindow*>(this) : it->second->widget();
}

QWidget* QtFormWindow::widgetOf(const Control& control) const
{
    auto it = m_widgets.find(&control);
    return it == m_widgets.end() ? nullptr : it->second->widget();
}

QWidget* QtFormWindow::focusTarget(const Control& control) const
{
    auto it = m_widgets.find(&control);
    return it == m_widgets.end() ? nullptr : it->second->focusTarget();
}

void QtFormWindow::changed(Control& control, ControlChange what)
{
    auto it = m_widgets.find(&control);
    if (it != m_widgets.end())
        it->second->apply(what);
}

void QtFormWindow::formChanged(Form& form)
{
    m_applying = true;
    setWindowTitle(qs(form.caption()));
    if (form.icon().hasImage())
        setWindowIcon(QIcon(QPixmap::fromImage(imageOf(form.icon().image()))));
    const QSize size(px(form.width()), px(form.height()));
    if (this->size() != size) {
        setFixedSize(size);
        // The window first shows in the middle of the screen (a tool window in the middle of
        // the window it belongs to); notices of the start-up, told before it shows, are
        // centred on that place.
        if (!m_everShown) {
            const QRect area = m_owner ? m_owner->frameGeometry() : screen()->availableGeometry();
            move(area.center() - QPoint(size.width() / 2, size.height() / 2));
        }
    }
    if (form.shape().isEmpty())
        clearMask();
    else
        setMask(regionOf(form.shape()));
    scheduleSync();
    if (Control* focus = form.focus()) {
        QWidget* target = focusTarget(*focus);
        if (target && target->isVisible() && QApplication::focusWidget() != target)
            target->setFocus(Qt::OtherFocusReason);
    }
    m_applying = false;
}

void QtFormWindow::proxyChanged(Form& proxy)
{
    m_applying = true;
    setWindowTitle(qs(proxy.caption()));
    if (proxy.icon().hasImage())
        setWindowIcon(QIcon(QPixmap::fromImage(imageOf(proxy.icon().image()))));
    m_applying = false;
    scheduleSync();
}

void QtFormWindow::systemMoveRequested(Form&)
{
    QWindow* handle = windowHandle();
    if (handle && handle->startSystemMove())
        return;
    // No window manager to move it: follow the pointer by hand until the release.
    m_drag.active = true;
    m_drag.grabOffset = QCursor::pos() - pos();
}

// A handler may pass through states on its way (hidden, then normal, then shown while the
// learner restores the window); following each of them would withdraw the window the learner
// just brought back.
void QtFormWindow::scheduleSync()
{
    if (m_syncPending)
        return;
    m_syncPending = true;
    QTimer::singleShot(0, this, [this] {
        m_syncPending = false;
        sync();
    });
}

void QtFormWindow::sync()
{
    m_applying = true;
    const bool proxyMinimised = m_proxy && m_proxy->windowState() == Form::WindowState::Minimized;
    if (m_form.windowState() == Form::WindowState::Minimized || (!m_form.visible() && proxyMinimised)) {
        // A hidden window loses its taskbar entry: while the proxy is minimised it stays
        // minimised instead.
        if (m_form.visible() || proxyMinimised) {
            if (!isMinimized())
                showMinimized();
        } else {
            hide();
        }
    } else if (m_form.visible()) {
        if (isMinimized() || !isVisible()) {
            // The window shows its list filled from the first frame on.
            for (auto& [control, widget] : m_widgets)
                widget->flush();
            showNormal();
            m_everShown = true;
        }
    } else {
        hide();
    }
    m_applying = false;
}

// Whether W may take the focus from Tab or Shift+Tab: it takes focus that way, it and its
// containers are shown and enabled, and nothing lies over it (a screen shown over another
// covers the first screen's controls, which stay shown underneath).
bool QtFormWindow::takesTabFocus(QWidget* w) const
{
    if (!w || w == this || w->window() != this || w->focusProxy())
        return false;
    if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || !w->isVisibleTo(this) || !w->isEnabled())
        return false;
    QWidget* top = childAt(w->mapTo(this, w->rect().center()));
    return top == w || w->isAncestorOf(top);
}

void QtFormWindow::showFormFocus()
{
    Control* focus = m_form.focus();
    QWidget* target = focus ? focusTarget(*focus) : nullptr;
    if (!target || !target->isVisible())
        target = this;
    if (focusWidget() != target)
        target->setFocus(Qt::OtherFocusReason);
}

// The tool tip of a shown widget that lets the pointer through at POS (window pixels), and
// the widget's AREA; empty for none.
QString QtFormWindow::passThroughToolTipAt(QPoint pos, QRect& area) const
{
    for (const auto& [control, widget] : m_widgets) {
        const QWidget* w = widget->widget();
        if (!w->isVisible())
            continue;
        const QRect r(w->mapTo(this, QPoint(0, 0)), w->size());
        if (!r.contains(pos))
            continue;
        const QString tip = widget->passThroughToolTip();
        if (!tip.isEmpty()) {
            area = r;
            return tip;
        }
    }
    return {};
}

bool QtFormWindow::event(QEvent* e)
{
    // Activation gives the keyboard back to the widget that last had it; make sure that is
    // the form's focus (the form may have moved it while the window was inactive).
    if (e->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, [this] { showFormFocus(); });
    // Labels let the pointer through, so the window shows their tool tips.
    if (e->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(e);
        QRect area;
        const QString tip = passThroughToolTipAt(help->pos(), area);
        if (!tip.isEmpty()) {
            QToolTip::showText(help->globalPos(), tip, this, area);
            return true;
        }
    }
    return QWidget::event(e);
}

void QtFormWindow::paintEvent(QPaintEvent* e)
{
    QWidget::paintEvent(e);
    if (m_painted)
        return;
    m_painted = true;
    actionlog::write("window.shown", u8(windowTitle()));
}

void QtFormWindow::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange || m_applying)
        return;
    const auto state = isMinimized() ? Form::WindowState::Minimized : Form::WindowState::Normal;
    if (m_proxy)
        m_proxy->windowStateChangedByUser(state);
    m_form.windowStateChangedByUser(state);
}

void QtFormWindow::closeEvent(QCloseEvent* e)
{
    e->ignore();
    // Closing the taskbar entry unloads the proxy; without one, the window itself.
    if (m_proxy)
        m_proxy->raise("Unload");
    else
        m_form.raise("Unload");
}

bool QtFormWindow::focusNextPrevChild(bool next)
{
    QWidget* from = focusWidget() ? focusWidget() : this;
    for (QWidget* w = from;;) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w == from)
            return false;
        if (takesTabFocus(w)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
}

bool QtFormWindow::takesAsCommand(const QKeyEvent& e) const
{
    const std::vector<int>& commands = m_form.commandKeys();
    const int code = virtualKey(e.key());
    if (code == 0 || std::find(commands.begin(), commands.end(), code) == commands.end())
        return false;
    if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // A box being edited keeps the keys that edit it.
    QWidget* focus = QApplication::focusWidget();
    const bool editing
        = focus && focus->window() == this && focus->testAttribute(Qt::WA_InputMethodEnabled) && !focus->property("readOnly").toBool();
    if (!editing)
        return true;
    const bool typesText = !e.text().isEmpty() && e.text().at(0).isPrint();
    switch (e.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Backspace:
    case Qt::Key_Delete: return false;
    default: return !typesText;
    }
}

bool QtFormWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this || !isActiveWindow())
        return false;
    const auto* key = static_cast<QKeyEvent*>(e);
    if (!takesAsCommand(*key))
        return false;
    // The key is the window's: no widget sees it (the list does not scroll sideways on the
    // arrows, a focused button does not press on Space). A held key does not repeat a command.
    if (e->type() == QEvent::KeyPress && !key->isAutoRepeat()) {
        ControlEvent down { "KeyDown" };
        down.keyCode = virtualKey(key->key());
        down.shift = shiftMask(key->modifiers());
        m_form.raise(down);
    }
    e->accept();
    return true;
}

void QtFormWindow::keyPressEvent(QKeyEvent* e)
{
    if (e->modifiers() & Qt::AltModifier) {
        const QString key = e->text().isEmpty() ? QString(QChar(e->key())) : e->text();
        for (const auto& c : m_form.controls()) {
            if (c->kind() != ControlKind::Custom)
                continue;
            auto& custom = static_cast<CustomControl&>(*c);
            if (!custom.accessKey().empty() && qs(custom.accessKey()).compare(key, Qt::CaseInsensitive) == 0) {
                custom.deliverAccessKey();
                return;
            }
        }
    }
    QWidget::keyPressEvent(e);
}

} // namespace platform

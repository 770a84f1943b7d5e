// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/QtFormView.h"

#include "platform/draw/QtDraw.h"
#include "platform/time/QtTimerFactory.h"
#include "platform/window/QtAlertSink.h"
#include "platform/window/QtFormWindow.h"
#include "platform/window/QtNotices.h"
#include "platform/window/QtPointerProbe.h"

namespace platform {

// A view of its own window, or a proxy's view that observes the proxy for the window it
// stands for.
struct QtFormView::Impl : public ControlObserver, public Form::FormObserver {
    explicit Impl(Form& f)
        : form(f)
    {
    }

    Form& form;
    std::unique_ptr<QtFormWindow> window; // a view's own window
    QtFormWindow* carrier = nullptr; // a proxy's view: the window it stands for

    // The proxy has no controls shown; its own changes reach the window it stands for.
    void changed(Control&, ControlChange) override { }
    void formChanged(Form& proxy) override { carrier->proxyChanged(proxy); }

    QtFormWindow& shown() const { return carrier ? *carrier : *window; }
};

QtFormView::QtFormView(Form& form)
    : m_impl(std::make_unique<Impl>(form))
{
    m_impl->window = std::make_unique<QtFormWindow>(form);
    form.setObserver(m_impl->window.get());
    form.setFormObserver(m_impl->window.get());
    QtNotices::instance().setWindow(m_impl->window.get());
}

QtFormView::QtFormView(Form& form, QtFormView& owner, Tool)
    : m_impl(std::make_unique<Impl>(form))
{
    m_impl->window = std::make_unique<QtFormWindow>(form, &owner.m_impl->shown());
    form.setObserver(m_impl->window.get());
    form.setFormObserver(m_impl->window.get());
}

QtFormView::QtFormView(Form& proxy, QtFormView& carrier)
    : m_impl(std::make_unique<Impl>(proxy))
{
    m_impl->carrier = carrier.m_impl->window.get();
    m_impl->carrier->carry(&proxy);
    proxy.setObserver(m_impl.get());
    proxy.setFormObserver(m_impl.get());
}

QtFormView::~QtFormView()
{
    if (m_impl->carrier)
        m_impl->carrier->carry(nullptr);
    m_impl->form.setObserver(nullptr);
    m_impl->form.setFormObserver(nullptr);
}

FormServices QtFormView::services()
{
    static QtTimerFactory timers;
    static QtPointerProbe pointer;
    static QtAlertSink alerts;
    return FormServices { &timers, &pointer, &alerts };
}

Surface QtFormView::grab() const
{
    return surfaceFromImage(m_impl->shown().grab().toImage());
}

void* QtFormView::widgetOf(const Control& control) const
{
    return m_impl->carrier ? nullptr : m_impl->window->widgetOf(control);
}

void* QtFormView::window() const
{
    return &m_impl->shown();
}

} // namespace platform

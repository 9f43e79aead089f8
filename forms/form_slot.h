#pragma once

#include "forms/form.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace forms {

// The one application-wide instance of a window class. The window is loaded (its controls
// created from the definition, then its load handler run) on first need, and unloaded
// (destroyed) on request; loading it again starts from the definition afresh.
template <class F> class FormSlot {
public:
    using Factory = std::function<std::unique_ptr<F>()>;

    explicit FormSlot(Factory factory, std::function<void()> afterUserClose = {})
        : factory_(std::move(factory))
        , afterUserClose_(std::move(afterUserClose))
    {
    }
    FormSlot(const FormSlot&) = delete;
    FormSlot& operator=(const FormSlot&) = delete;
    ~FormSlot() { delete form_.data(); }

    // The loaded window, or null.
    F* loaded() const { return form_.data(); }

    // Loads the window unless it is loaded; it is not shown.
    F& load()
    {
        if (!form_) {
            std::unique_ptr<F> created = factory_();
            form_ = created.release();
            QObject::connect(form_.data(), &Form::closedByUser, form_.data(), [this] {
                unload();
                if (afterUserClose_)
                    afterUserClose_();
            });
            // Counts as loaded while its load handler runs.
            form_->onLoad();
        }
        return *form_;
    }

    // Loads the window if needed, shows it and brings it to the front. A minimised window
    // stays minimised.
    F& show()
    {
        F& form = load();
        form.show();
        form.raise();
        if (!form.isMinimized())
            form.activateWindow();
        return form;
    }

    // Loads the window if needed and shows it; a window already on screen is left alone.
    F& makeVisible()
    {
        F& form = load();
        if (!form.isVisible())
            form.show();
        return form;
    }

    // Destroys the window. Safe from inside the window's own handlers: it leaves the screen and
    // its timers stop at once, and the object goes when control returns to the event loop.
    void unload()
    {
        if (!form_)
            return;
        F* form = form_.data();
        form_.clear();
        form->releaseControls();
        form->hide();
        form->deleteLater();
    }

private:
    Factory factory_;
    std::function<void()> afterUserClose_;
    QPointer<F> form_;
};

} // namespace forms

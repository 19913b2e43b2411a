#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "plot_host.h"
#include "plot_plugin.h"

class QWidget;

namespace suite {

/// The plot window of `Traits` made by its library beside the program, as a
/// window of `parent`; null, with `error` set, when the library cannot be
/// loaded or is of another build or plot.
template <class Traits>
std::unique_ptr<typename Traits::View> LoadPlotView(QWidget* parent, std::string& error)
{
    const PlotLoad<Traits> load = LoadPlotLibrary<Traits>(PlotLibraryFolder());
    if (!load.entry) {
        error = load.error;
        return nullptr;
    }
    return std::unique_ptr<typename Traits::View>(load.entry->createView(parent));
}

/// A main window's plot of `Traits`: "Plot" (F9) opens it (see PlotHost), and
/// it shows the latest plot given or, while there is none, what
/// `showOtherwise` puts into the view (by default, that there is no result
/// yet).
template <class Traits>
class PlotLink {
public:
    using Plot = typename Traits::Plot;
    using View = typename Traits::View;

    explicit PlotLink(QWidget* mainWindow, std::function<void(View&)> showOtherwise = {})
        : showOtherwise_(std::move(showOtherwise)),
          host_(new PlotHost(
              mainWindow,
              [this](QWidget* main, std::string& error) -> std::unique_ptr<PlotView> {
                  std::unique_ptr<View> view = LoadPlotView<Traits>(main, error);
                  view_ = view.get();
                  return view;
              },
              [this] { ShowLatest(); }))
    {
    }
    PlotLink(const PlotLink&) = delete;
    PlotLink& operator=(const PlotLink&) = delete;

    PlotHost& Host() const { return *host_; }

    /// A new result: an open plot shows it.
    void Show(Plot plot)
    {
        latest_ = std::move(plot);
        host_->ResultChanged();
    }

    /// No result, or none to draw: an open plot says what `showOtherwise` says.
    void Forget()
    {
        latest_.reset();
        host_->ResultChanged();
    }

private:
    void ShowLatest() const
    {
        if (latest_) {
            view_->Show(*latest_);
        } else if (showOtherwise_) {
            showOtherwise_(*view_);
        } else {
            view_->ShowNoResult();
        }
    }

    std::function<void(View&)> showOtherwise_;
    std::optional<Plot> latest_;
    View* view_ = nullptr;  ///< the host's view, once the plot has first opened
    PlotHost* host_;        ///< a child of the main window
};

}  // namespace suite

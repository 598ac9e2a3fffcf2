#pragma once
// The one installed instance of a device service (web opener, application services, ping): the app
// installs the platform's at start-up, tests install recording ones and ask them what was asked.
namespace engine {

template <class Service>
class Installable {
  public:
    /// The run's instance; null until one is installed.
    static Service* Installed() { return installed_; }
    /// Installs `service` (not owned; null removes it) and returns the one it replaces.
    static Service* Install(Service* service) {
        Service* previous = installed_;
        installed_ = service;
        return previous;
    }

  private:
    static inline Service* installed_ = nullptr;
};

}  // namespace engine

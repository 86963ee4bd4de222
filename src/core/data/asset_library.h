#pragma once
// Content assets by kind and name. At start the content folder is indexed
// (one sub-folder per kind); names found in content are looked up in that index
// and never joined onto a path. Loaded assets are cached and shared.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace bm {

class Log;

class AssetLibrary {
public:
    // Loads one file; on failure returns null and sets the error (file and field named).
    template <class T>
    using Loader = std::function<std::shared_ptr<const T>(const std::filesystem::path&, std::string& error)>;

    explicit AssetLibrary(Log& log) : log_(log) {}

    // `folder` under the content root; files with one of `extensions` become assets named
    // after their stem. A kind registered before index() or after it is indexed at once.
    template <class T>
    void registerKind(std::string kindName, std::string folder, std::vector<std::string> extensions, Loader<T> load) {
        Kind k;
        k.name = std::move(kindName);
        k.folder = std::move(folder);
        k.extensions = std::move(extensions);
        k.load = [load](const std::filesystem::path& p, std::string& e) -> std::shared_ptr<const void> {
            return load(p, e);
        };
        auto& slot = kinds_[std::type_index(typeid(T))] = std::move(k);
        if (!root_.empty()) indexKind(slot);
    }
    void setRoot(const std::filesystem::path& contentRoot);
    const std::filesystem::path& root() const { return root_; }

    template <class T>
    std::shared_ptr<const T> get(const std::string& name, std::string& error) {
        return std::static_pointer_cast<const T>(getRaw(std::type_index(typeid(T)), name, error));
    }
    // Adds an asset made in code (tests, built-in defaults).
    template <class T>
    void add(const std::string& name, std::shared_ptr<const T> asset) {
        kinds_[std::type_index(typeid(T))].cache[name] = asset;
    }
    template <class T>
    std::vector<std::string> names() const {
        auto it = kinds_.find(std::type_index(typeid(T)));
        std::vector<std::string> out;
        if (it != kinds_.end())
            for (auto& [n, p] : it->second.files) out.push_back(n);
        return out;
    }

private:
    struct Kind {
        std::string name;
        std::string folder;
        std::vector<std::string> extensions;
        std::function<std::shared_ptr<const void>(const std::filesystem::path&, std::string&)> load;
        std::map<std::string, std::filesystem::path, std::less<>> files;
        std::map<std::string, std::shared_ptr<const void>, std::less<>> cache;
    };
    void indexKind(Kind& k);
    std::shared_ptr<const void> getRaw(std::type_index type, const std::string& name, std::string& error);

    Log& log_;
    std::filesystem::path root_;
    std::map<std::type_index, Kind> kinds_;
};

}  // namespace bm

#include "core/data/scene_loader.h"

#include <set>

#include "core/data/object_template.h"
#include "core/data/type_registry.h"
#include "core/engine/engine.h"

namespace bm {

using Json = nlohmann::json;

namespace {

const std::set<std::string, std::less<>> kObjectKeys = {"id",         "name",     "tag",      "layer",
                                                        "active",     "position", "rotation", "scale",
                                                        "components", "children", "template", "overrides",
                                                        "keep"};

std::string labelOf(const Json& desc, const std::string& fallback) {
    if (desc.contains("id") && desc["id"].is_string()) return desc["id"].get<std::string>();
    if (desc.contains("name") && desc["name"].is_string()) return desc["name"].get<std::string>();
    return fallback;
}

}  // namespace

std::vector<GameObject*> SceneLoader::buildScene(const Json& scene, const std::string& file, int sceneId) {
    LoadContext ctx{engine_.assets(), file, "", "", {}};
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array())
        ctx.fail("expected {\"objects\": [...]}");
    std::vector<Pending> pending;
    std::vector<GameObject*> made, roots;
    nested_.clear();
    try {
        for (size_t i = 0; i < scene["objects"].size(); ++i)
            roots.push_back(&createTree(scene["objects"][i], ctx, sceneId, nullptr, pending, made));
        for (auto& p : pending) setFields(p);
    } catch (...) {
        discard(made);
        nested_.clear();
        throw;
    }
    nested_.clear();
    return roots;
}

GameObject& SceneLoader::buildTemplate(const ObjectTemplate& t, int sceneId, GameObject* parent) {
    LoadContext ctx{engine_.assets(), t.file, "", "", {}};
    std::vector<Pending> pending;
    std::vector<GameObject*> made;
    try {
        GameObject& root = createTree(t.root, ctx, sceneId, parent, pending, made);
        for (auto& p : pending) setFields(p);
        nested_.clear();
        return root;
    } catch (...) {
        discard(made);
        nested_.clear();
        throw;
    }
}

GameObject& SceneLoader::createTree(const Json& desc, LoadContext& ctx, int sceneId, GameObject* parent,
                                    std::vector<Pending>& pending, std::vector<GameObject*>& made) {
    std::string label = labelOf(desc, "#" + std::to_string(made.size()));
    ctx.object = label;
    ctx.field.clear();
    if (!desc.is_object()) ctx.fail("an object must be a JSON object");
    for (auto& [key, value] : desc.items())
        if (!kObjectKeys.count(key)) {
            ctx.field = key;
            ctx.fail("unknown object key");
        }
    auto want = [&](const char* key, auto check, const char* what) -> const Json* {
        if (!desc.contains(key)) return nullptr;
        ctx.field = key;
        const Json& v = desc[key];
        if (!check(v)) ctx.fail(std::string("expected ") + what + ", got " + v.dump());
        return &v;
    };
    auto isString = [](const Json& v) { return v.is_string(); };
    auto isVec = [](const Json& v) { return v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number(); };

    GameObject* object = nullptr;
    if (const Json* t = want("template", isString, "a template name")) {
        std::string error;
        auto tmpl = engine_.assets().get<ObjectTemplate>(t->get<std::string>(), error);
        if (!tmpl) ctx.fail(error);
        // The instance gets its own id space; its root answers to the outer id.
        auto inner = std::make_unique<LoadContext>(LoadContext{engine_.assets(), tmpl->file, "", "", {}});
        object = &createTree(tmpl->root, *inner, sceneId, parent, pending, made);
        nested_.push_back(std::move(inner));
        ctx.object = label;
        if (const Json* o = want("overrides", [](const Json& v) { return v.is_object(); }, "an object of class → fields")) {
            for (auto& [cls, fields] : o->items()) {
                const ClassInfo* info = engine_.types().find(cls);
                Component* target = nullptr;
                for (auto& c : object->components())
                    if (info && c->classInfo() == info) target = c.get();
                ctx.field = "overrides." + cls;
                if (!target) ctx.fail("the template has no component '" + cls + "'");
                pending.push_back({object, &fields, label, &ctx, target});
            }
        }
    } else {
        std::string name = label;
        if (const Json* n = want("name", isString, "a string")) name = n->get<std::string>();
        object = &engine_.graph().create(name, parent, sceneId);
        made.push_back(object);
        if (const Json* comps = want("components", [](const Json& v) { return v.is_array(); }, "a list")) {
            for (size_t i = 0; i < comps->size(); ++i) {
                const Json& c = (*comps)[i];
                ctx.field = "components[" + std::to_string(i) + "]";
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                    ctx.fail("a component needs a string 'type'");
                for (auto& [key, value] : c.items())
                    if (key != "type" && key != "fields" && key != "enabled") ctx.fail("unknown component key '" + key + "'");
                auto component = engine_.types().create(c["type"].get<std::string>());
                if (!component) ctx.fail("unknown class '" + c["type"].get<std::string>() + "'");
                if (c.contains("enabled")) {
                    if (!c["enabled"].is_boolean()) ctx.fail("'enabled' must be a bool");
                    component->setEnabled(c["enabled"].get<bool>());
                }
                object->addComponent(std::move(component));
            }
        }
        pending.push_back({object, &desc, label, &ctx});
        if (const Json* kids = want("children", [](const Json& v) { return v.is_array(); }, "a list"))
            for (const auto& child : *kids) {
                createTree(child, ctx, sceneId, object, pending, made);
                ctx.object = label;
            }
    }
    if (desc.contains("id")) {
        ctx.field = "id";
        if (!desc["id"].is_string()) ctx.fail("expected a string");
        if (!ctx.ids.emplace(desc["id"].get<std::string>(), object).second) ctx.fail("id used twice");
    }
    if (const Json* n = want("name", isString, "a string")) object->name = n->get<std::string>();
    if (const Json* v = want("tag", isString, "a string")) object->tag = v->get<std::string>();
    if (const Json* v = want("layer", [](const Json& x) { return x.is_number_integer() && x.get<int>() >= 0 && x.get<int>() < 32; }, "a layer 0..31"))
        object->layer = v->get<int>();
    if (const Json* v = want("position", isVec, "[x, y]"))
        object->transform().setLocalPosition({(*v)[0].get<float>(), (*v)[1].get<float>()});
    if (const Json* v = want("rotation", [&](const Json& x) { return x.is_number() || isVec(x); }, "degrees about z, or [y, z]")) {
        if (v->is_number()) object->transform().setLocalRotation(0.0f, v->get<float>());
        else object->transform().setLocalRotation((*v)[0].get<float>(), (*v)[1].get<float>());
    }
    if (const Json* v = want("scale", isVec, "[x, y]"))
        object->transform().setLocalScale({(*v)[0].get<float>(), (*v)[1].get<float>()});
    if (const Json* v = want("active", [](const Json& x) { return x.is_boolean(); }, "a bool"))
        object->setActive(v->get<bool>());
    if (const Json* v = want("keep", [](const Json& x) { return x.is_boolean(); }, "a bool"))
        if (v->get<bool>()) engine_.graph().keepAcrossScenes(*object);
    return *object;
}

void SceneLoader::setFields(const Pending& p) {
    LoadContext& ctx = *p.ctx;
    ctx.object = p.label;
    const Json& desc = *p.desc;
    auto apply = [&](Component& target, const Json& fields) {
        const ClassInfo* info = target.classInfo();
        for (auto& [name, value] : fields.items()) {
            ctx.field = name;
            const FieldInfo* f = info ? info->field(name) : nullptr;
            if (!f) ctx.fail("class '" + target.className() + "' has no such field");
            f->load(target, value, ctx);
        }
    };
    if (p.override) {
        if (!desc.is_object()) ctx.fail("override of '" + p.override->className() + "' must be an object");
        apply(*p.override, desc);
        return;
    }
    if (!desc.contains("components")) return;
    const Json& comps = desc["components"];
    for (size_t i = 0; i < comps.size(); ++i) {
        const Json& c = comps[i];
        if (!c.contains("fields")) continue;
        ctx.field = "components[" + std::to_string(i) + "].fields";
        if (!c["fields"].is_object()) ctx.fail("expected an object of field → value");
        apply(*p.object->components()[i], c["fields"]);
    }
}

void SceneLoader::discard(std::vector<GameObject*>& made) {
    for (auto* o : made)
        if (!o->parent()) engine_.graph().destroy(*o);
    engine_.graph().flushDestroyed();
    made.clear();
}

}  // namespace bm

/*
 * Forwards creating, destroying and finding objects to Runtime::Current(), looked up afresh on
 * each call, so a call acts on whichever Runtime is current at that moment and no state is kept
 * here.
 */
#pragma once
#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"

// Free functions over the current Runtime, as game code reads them.
namespace Engine {

inline void Destroy(Object& object) {
    Runtime::Current().Destroy(object);
}
inline void DestroyImmediate(Object& object) {
    Runtime::Current().DestroyImmediate(object);
}
inline void KeepAcrossScenes(SceneObject& object) {
    Runtime::Current().KeepAcrossScenes(object);
}
inline SceneObject& CreateObject(std::string name, Transform* parent = nullptr, bool active = true) {
    return Runtime::Current().CreateObject(std::move(name), parent, active);
}

template <class T>
std::vector<T*> FindAll() {
    return Runtime::Current().FindAll<T>();
}
template <class T>
T* FindFirst() {
    return Runtime::Current().FindFirst<T>();
}
// T is deduced from the caller's vector here; the overloads that return their result need it
// spelled out.
template <class T>
void FindAll(std::vector<T*>& found) {
    Runtime::Current().FindAll(found);
}
template <class T>
std::vector<T*> FindAllLoaded() {
    return Runtime::Current().FindAllLoaded<T>();
}

}  // namespace Engine

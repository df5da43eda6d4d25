#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/TypeName.h"
#include "framework/FrameworkError.h"

namespace OrvexGameUtils {

// Keeps the objects it handed out and the idle ones in two lists and moves objects between them; once grown,
// handing out and taking back allocate nothing. Elements are pointers to objects the pool (or its scene)
// owns.
template <class T>
class ObjectPoolBase {
public:
    ObjectPoolBase() = default;
    explicit ObjectPoolBase(int initialCapacity) {
        usedList.reserve(static_cast<size_t>(std::max(initialCapacity, 0)));
        unusedList.reserve(static_cast<size_t>(std::max(initialCapacity, 0)));
    }
    virtual ~ObjectPoolBase() = default;
    ObjectPoolBase(const ObjectPoolBase&) = delete;
    ObjectPoolBase& operator=(const ObjectPoolBase&) = delete;

    int Count() const { return static_cast<int>(usedList.size()); }
    int UnusedCount() const { return static_cast<int>(unusedList.size()); }
    int AllocatedCount() const { return Count() + UnusedCount(); }
    std::vector<T*>& GetList() { return usedList; }
    T*& operator[](int i) { return usedList[static_cast<size_t>(i)]; }

    T* Add(bool allowAllocation = true, int insertPos = -1) {
        if (unusedList.empty()) {
            if (!allowAllocation) return nullptr;
            Allocate(AllocatedCount() + 1);
        }
        T* obj = unusedList.back();
        unusedList.pop_back();
        OnUseObject(obj);
        if (insertPos < 0) {
            usedList.push_back(obj);
        } else {
            usedList.insert(
                usedList.begin() + std::min<size_t>(static_cast<size_t>(insertPos), usedList.size()), obj);
        }
        return obj;
    }

    // A ring of fixed size: with no idle object left, the oldest used one is recycled.
    T* AddCircular(bool atBegining) {
        if (unusedList.empty() && !usedList.empty()) RemoveAt(atBegining ? Count() - 1 : 0);
        return Add(false, atBegining ? 0 : -1);
    }

    void Remove(T* obj) {
        auto it = std::find(usedList.begin(), usedList.end(), obj);
        if (it == usedList.end()) return;
        usedList.erase(it);
        OnUnuseObeject(obj);
        unusedList.push_back(obj);
    }

    void RemoveAt(int i) {
        if (i < 0 || i >= Count()) return;
        T* obj = usedList[static_cast<size_t>(i)];
        usedList.erase(usedList.begin() + i);
        OnUnuseObeject(obj);
        unusedList.push_back(obj);
    }

    void Clear() {
        for (T* obj : usedList) OnUnuseObeject(obj);
        unusedList.insert(unusedList.end(), usedList.begin(), usedList.end());
        usedList.clear();
    }

    void Trim(int maxCount, bool trimAtEnd) {
        int n = Count() - std::max(maxCount, 0);
        if (n <= 0) return;
        int start = trimAtEnd ? Count() - n : 0;
        for (int i = start; i < start + n; ++i) {
            T* obj = usedList[static_cast<size_t>(i)];
            OnUnuseObeject(obj);
            unusedList.push_back(obj);
        }
        usedList.erase(usedList.begin() + start, usedList.begin() + start + n);
    }

    void EnsureCapacity(int count) {
        if (AllocatedCount() < count) Allocate(count);
    }

    void Allocate(int count) {
        count = std::max(count, 0);
        if (count == AllocatedCount()) return;
        if (count > AllocatedCount()) {
            Grow(count);
        } else {
            Shrink(count);
        }
    }

    void DestroyAll() { Allocate(0); }

protected:
    virtual T* CreateInternalObject() = 0;
    virtual void OnDestroyObject(T* obj) {}
    virtual void OnUseObject(T* obj) {}
    virtual void OnUnuseObeject(T* obj) {}

    std::vector<T*> usedList;
    std::vector<T*> unusedList;

private:
    void Grow(int count) {
        if (usedList.capacity() < static_cast<size_t>(count)) usedList.reserve(static_cast<size_t>(count));
        if (unusedList.capacity() < static_cast<size_t>(count))
            unusedList.reserve(static_cast<size_t>(count));
        for (int missing = count - AllocatedCount(); missing > 0; --missing) {
            T* obj = CreateInternalObject();
            if (!obj)
                throw FrameworkError("Could not create a new object pool element [" + engine::TypeName<T>() +
                                     "]!");
            unusedList.push_back(obj);
        }
    }

    void Shrink(int count) {
        while (Count() > count) {
            T* obj = usedList.back();
            usedList.pop_back();
            OnUnuseObeject(obj);
            unusedList.push_back(obj);
        }
        while (AllocatedCount() > count) {
            T* obj = unusedList.back();
            unusedList.pop_back();
            OnDestroyObject(obj);
        }
    }
};

}  // namespace OrvexGameUtils

#pragma once

namespace Engine {

// An engine service that lives as long as one Runtime (asset cache, scene loads, physics world): made on
// first use by Runtime::Service<T>() and destroyed with the Runtime, after every object.
class RuntimeService {
public:
    virtual ~RuntimeService() = default;
};

}  // namespace Engine

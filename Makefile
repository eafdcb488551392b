# The two set-up commands (play, test) and the benchmarks. Each installs what it is missing first, and
# only what it needs (Tools/install-deps COMMAND).
JOBS ?= $(shell nproc)

.PHONY: deps play test bench asan format docs

# --- command line and content tools: what each command installs and builds ---
deps:
	@Tools/install-deps play test bench

# With a display the player plays in a window (the save in the user's data folder); without one the bot
# plays the six shipped levels headless and prints what happens.
PLAY_ARGS = $(if $(DISPLAY)$(WAYLAND_DISPLAY),,--headless --autoplay --levels 6 --save-dir build/play-save)

play:
	@Tools/install-deps play
	@JOBS=$(JOBS) Tools/build-native-deps
	cmake --preset release -DZANDOR_TESTS=OFF -DZANDOR_BENCH=OFF
	cmake --build --preset release --target zandor -j $(JOBS)
	build/release/App/zandor $(PLAY_ARGS)

test:
	@Tools/install-deps test
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug -j $(JOBS)

asan:
	@Tools/install-deps asan
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench:
	@Tools/install-deps bench
	@JOBS=$(JOBS) Tools/build-native-deps
	cmake --preset release -DZANDOR_TESTS=OFF -DZANDOR_BENCH=ON
	cmake --build --preset release -j $(JOBS)
	for b in build/release/Bench/*_bench; do Tools/with-display $$b; done

format:
	@Tools/install-deps format
	find App Engine Scripts Tests Bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

# The API reference and the guide, from the public headers and Docs/*.md: build/docs/html/index.html.
# A warning (a bad doc comment, a broken reference) fails it. Doxygen reads the headers through links that
# give them the paths a game includes them by (Engine/..., Velnor/Base/...), so the reference shows those.
docs:
	@Tools/install-deps docs
	rm -rf build/docs && mkdir -p build/docs/include/Velnor
	ln -s ../../../Engine build/docs/include/Engine
	ln -s ../../../../Scripts/Velnor/Base/Runtime build/docs/include/Velnor/Base
	ln -s ../../../../Scripts/Velnor/Runner/Runtime build/docs/include/Velnor/Runner
	doxygen Docs/Doxyfile
# --- end of what each command installs and builds ---

# --- web: the browser build (build/web), a local server for it, and its browser test ---
WEB_PORT ?= 8080
.PHONY: web web-serve web-test
web:
	@Tools/install-deps web
	@JOBS=$(JOBS) Tools/build-web-deps
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DZANDOR_TESTS=OFF -DZANDOR_BENCH=OFF -DZANDOR_WERROR=ON -Wno-dev >/dev/null
	NODE_PATH=/usr/share/nodejs cmake --build build/web-cmake --target zandor -j $(JOBS)

web-serve: web
	node Tools/web/serve.mjs build/web $(WEB_PORT)

# Plays level 1 by touch in headless chromium, reloads, finds level 2, compares a screenshot.
web-test: web
	node --test Tests/Web/browser.test.mjs
# --- end web ---

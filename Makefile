# The two set-up commands (play, test) and the benchmarks. Each installs what is missing first.
JOBS ?= $(shell nproc)

.PHONY: deps play test bench asan format

deps:
	@Tools/install-deps

# With a display the player plays in a window (the save in the user's data folder); without one the bot
# plays the six shipped levels headless and prints what happens.
PLAY_ARGS = $(if $(DISPLAY)$(WAYLAND_DISPLAY),,--headless --autoplay --levels 6 --save-dir build/play-save)

play: deps
	cmake --preset release
	cmake --build --preset release --target zandor -j $(JOBS)
	build/release/App/zandor $(PLAY_ARGS)

test: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug -j $(JOBS)

asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	for b in build/release/Bench/*_bench; do Tools/with-display $$b; done

format:
	find App Engine Scripts Tests Bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

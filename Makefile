# The two set-up commands (play, test) and the benchmarks. Each installs what is missing first.
JOBS ?= $(shell nproc)

.PHONY: deps play test bench asan format

deps:
	@Tools/install-deps

# Without a display the bot plays the shipped levels; the windowed run is added with the window.
PLAY_HEADLESS = --headless --autoplay --levels 3 --save-dir build/play-save

play: deps
	cmake --preset release
	cmake --build --preset release --target zandor -j $(JOBS)
	build/release/App/zandor $(PLAY_HEADLESS)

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
	for b in build/release/Bench/*_bench; do $$b; done

format:
	find App Engine Scripts Tests Bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

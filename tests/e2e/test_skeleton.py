def test_reads_its_own_version_into_the_title_and_exits_cleanly(wine, tmp_path):
    run = wine.run()
    try:
        text = run.wait_box()
        assert text == "Unzip Orvel Configurator 6.0.1.5"
        wine.screenshot(tmp_path / "box.png")
        run.answer_ok()
        assert run.wait_exit() == 0
    finally:
        run.kill()
    assert wine.windows_processes() == []
